// Platform code only: what has been drawn on a picture since the window showing it last took it,
// kept as tiles of 32 x 16 pixels. Every primitive marks the box it drew in, which costs a few word
// operations whatever the box's size; the window then paints the marked tiles and looks at nothing
// else.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <vector>

namespace platform {

class Damage {
 public:
  static constexpr int kTileWidth = 32;
  static constexpr int kTileHeight = 16;

  // A picture of this size, nothing drawn.
  void resize(int width, int height) {
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    columns_ = (width_ + kTileWidth - 1) / kTileWidth;
    rows_ = (height_ + kTileHeight - 1) / kTileHeight;
    words_ = (columns_ + 63) / 64;
    bits_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(words_), 0);
    whole_rows_.assign(static_cast<size_t>(height_ + 63) / 64, 0);
    whole_row_count_ = 0;
    first_row_ = rows_;
    last_row_ = -1;
    full_ = false;
  }

  // The pixels [x0, x1) x [y0, y1) were drawn; the part outside the picture is left out.
  void add(int64_t x0, int64_t y0, int64_t x1, int64_t y1) {
    if (full_) return;
    x0 = std::max<int64_t>(x0, 0);
    y0 = std::max<int64_t>(y0, 0);
    x1 = std::min<int64_t>(x1, width_);
    y1 = std::min<int64_t>(y1, height_);
    if (x0 >= x1 || y0 >= y1) return;
    if (x0 == 0 && x1 == width_) {
      add_whole_rows(y0, y1);
      if (full_) return;
    }
    const int c0 = static_cast<int>(x0 / kTileWidth), c1 = static_cast<int>((x1 - 1) / kTileWidth);
    const int r0 = static_cast<int>(y0 / kTileHeight), r1 = static_cast<int>((y1 - 1) / kTileHeight);
    first_row_ = std::min(first_row_, r0);
    last_row_ = std::max(last_row_, r1);
    const int w0 = c0 / 64, w1 = c1 / 64;
    for (int w = w0; w <= w1; ++w) {
      const int from = w == w0 ? c0 % 64 : 0, to = w == w1 ? c1 % 64 : 63;
      const uint64_t mask = (~uint64_t(0) >> (63 - to)) & (~uint64_t(0) << from);
      uint64_t* word = bits_.data() + static_cast<size_t>(r0) * words_ + w;
      for (int r = r0; r <= r1; ++r, word += words_) *word |= mask;
    }
  }
  // The whole picture was drawn.
  void add_all() { add(0, 0, width_, height_); }

  bool empty() const { return last_row_ < 0; }
  // All of the picture was drawn (nothing drawn after that needs marking).
  bool full() const { return full_; }

  // Nothing drawn.
  void clear() {
    full_ = false;
    if (whole_row_count_ > 0) {
      std::fill(whole_rows_.begin(), whole_rows_.end(), 0);
      whole_row_count_ = 0;
    }
    if (empty()) return;
    std::fill(bits_.begin() + static_cast<std::ptrdiff_t>(first_row_) * words_,
              bits_.begin() + static_cast<std::ptrdiff_t>(last_row_ + 1) * words_, 0);
    first_row_ = rows_;
    last_row_ = -1;
  }

  int width() const { return width_; }
  int height() const { return height_; }
  // The rows of tiles that hold a marked tile are first_row() to last_row() (none when empty).
  int first_row() const { return first_row_; }
  int last_row() const { return last_row_; }
  // Row r's runs of marked tiles, left to right, each handed to f(first column, column after it).
  template <class F>
  void runs(int r, F f) const {
    if (r < first_row_ || r > last_row_) return;
    const uint64_t* row = bits_.data() + static_cast<size_t>(r) * words_;
    for (int c = next(row, 0, true); c < columns_;) {
      const int e = next(row, c, false);
      f(c, e);
      c = next(row, e, true);
    }
  }

 private:
  // Rows [y0, y1) drawn across the whole width. Once three quarters of the rows are, the whole
  // picture counts as drawn and marking stops: a picture drawn so much is drawn anew (a view after
  // its sky and background), painting the rest costs less than marking the thousands of shapes
  // that follow, and painting a pixel that did not change shows what was shown.
  void add_all_tiles() {
    for (int r = 0; r < rows_; ++r)
      for (int w = 0; w < words_; ++w) {
        const int left = columns_ - w * 64;  // columns from this word's first
        bits_[static_cast<size_t>(r) * words_ + w] = left >= 64 ? ~uint64_t(0) : (uint64_t(1) << left) - 1;
      }
    first_row_ = 0;
    last_row_ = rows_ - 1;
    full_ = true;
  }

  void add_whole_rows(int64_t y0, int64_t y1) {
    for (int64_t y = y0; y < y1;) {
      const size_t w = static_cast<size_t>(y / 64);
      const int from = static_cast<int>(y % 64);
      const int to = static_cast<int>(std::min<int64_t>(y1 - (y - from), 64));  // bits [from, to)
      const uint64_t mask = (to == 64 ? ~uint64_t(0) : (uint64_t(1) << to) - 1) & (~uint64_t(0) << from);
      whole_row_count_ += std::popcount(mask & ~whole_rows_[w]);
      whole_rows_[w] |= mask;
      y += to - from;
    }
    if (4 * int64_t(whole_row_count_) >= 3 * int64_t(height_)) add_all_tiles();
  }

  // The first column from c on whose tile is marked (`marked`) or not, columns_ when none is.
  int next(const uint64_t* row, int c, bool marked) const {
    int w = c / 64;
    if (w >= words_) return columns_;
    uint64_t word = (marked ? row[w] : ~row[w]) & (~uint64_t(0) << (c % 64));
    while (word == 0) {
      if (++w >= words_) return columns_;
      word = marked ? row[w] : ~row[w];
    }
    return std::min(columns_, w * 64 + std::countr_zero(word));
  }

  int width_ = 0, height_ = 0;
  int columns_ = 0, rows_ = 0, words_ = 0;
  int first_row_ = 0, last_row_ = -1;
  bool full_ = false;
  std::vector<uint64_t> whole_rows_;  // a bit a pixel row drawn across the whole width
  int whole_row_count_ = 0;
  std::vector<uint64_t> bits_;  // rows_ rows of words_ words, a bit a tile
};

}  // namespace platform
