/*
 * Opens numbered serial ports through Qt and hands received bytes to a handler in portions of a
 * set size. Bytes from the device, or passed in by the program, wait in one queue; each full
 * portion moves to the input buffer, the handler is called, and reading the input empties that
 * buffer. A port number is resolved to a device when the port is opened, first from a list the
 * program gives and then from the machine's own devices. Settings are also applied only at
 * opening, while DTR, RTS and the threshold act on an open port at once. Every port object is
 * registered, so that all of them can be closed together.
 */
#include "platform/serial.h"

#include <QSerialPort>
#include <QSerialPortInfo>
#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/bridge.h"
#include "platform/text.h"

namespace platform {
namespace {

// Entry 0 is port 1; an empty entry leaves that port to the machine's own list.
std::vector<std::string> g_port_devices;

std::vector<SerialPort*>& ports() {
  // Built at first use, so a port that is itself a global object finds the list ready in its
  // constructor and still alive in its destructor.
  static std::vector<SerialPort*> list;
  return list;
}

// Name order in which a run of digits counts by its value: ttyS2 before ttyS10.
bool natural_less(const std::string& a, const std::string& b) {
  size_t i = 0, j = 0;
  while (i < a.size() && j < b.size()) {
    const bool da = std::isdigit(static_cast<unsigned char>(a[i])) != 0;
    const bool db = std::isdigit(static_cast<unsigned char>(b[j])) != 0;
    if (da && db) {
      size_t ei = i, ej = j;
      while (ei < a.size() && std::isdigit(static_cast<unsigned char>(a[ei]))) ++ei;
      while (ej < b.size() && std::isdigit(static_cast<unsigned char>(b[ej]))) ++ej;
      // The values are compared as text, so a long run of digits cannot overflow. Without leading
      // zeros the longer run is the greater: "2" comes before "10". One digit is always kept, so
      // that "0" does not become empty.
      std::string_view na(a.data() + i, ei - i), nb(b.data() + j, ej - j);
      while (na.size() > 1 && na.front() == '0') na.remove_prefix(1);
      while (nb.size() > 1 && nb.front() == '0') nb.remove_prefix(1);
      if (na.size() != nb.size()) return na.size() < nb.size();
      if (na != nb) return na < nb;
      // Equal values may differ in length, as "01" and "1" do, so each side moves past its own
      // run.
      i = ei;
      j = ej;
    } else {
      if (a[i] != b[j]) return a[i] < b[j];
      ++i;
      ++j;
    }
  }
  // One name has run out: the one with nothing left comes first. Names that match to the end are
  // not less either way, as std::sort requires.
  return a.size() - i < b.size() - j;
}

struct Framing {
  qint32 speed = 0;
  QSerialPort::Parity parity = QSerialPort::NoParity;
  QSerialPort::DataBits data = QSerialPort::Data8;
  QSerialPort::StopBits stop = QSerialPort::OneStop;
};

// Takes four fields, as in "9600,N,8,1", with spaces allowed around each. On failure `f` may be
// partly filled, so callers must not use it then.
bool parse_settings(std::string_view s, Framing& f) {
  std::vector<std::string> fields;
  size_t start = 0;
  while (true) {
    const size_t comma = s.find(',', start);
    fields.push_back(
        trim(s.substr(start, comma == std::string_view::npos ? s.npos : comma - start)));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  if (fields.size() != 4) return false;
  const std::string& speed = fields[0];
  int64_t v = 0;
  auto [end, ec] = std::from_chars(speed.data(), speed.data() + speed.size(), v);
  // The number must fill the whole field, so "9600x" is refused; the upper limit also makes the
  // cast to qint32 exact.
  if (ec != std::errc() || end != speed.data() + speed.size() || v <= 0 || v > 4000000)
    return false;
  f.speed = static_cast<qint32>(v);
  // The letter or number of each field, and what it sets.
  const std::pair<const char*, QSerialPort::Parity> parities[] = {
      {"N", QSerialPort::NoParity},   {"E", QSerialPort::EvenParity}, {"O", QSerialPort::OddParity},
      {"M", QSerialPort::MarkParity}, {"S", QSerialPort::SpaceParity}};
  const std::pair<const char*, QSerialPort::DataBits> data_bits[] = {
      {"5", QSerialPort::Data5}, {"6", QSerialPort::Data6}, {"7", QSerialPort::Data7},
      {"8", QSerialPort::Data8}};
  const std::pair<const char*, QSerialPort::StopBits> stop_bits[] = {
      {"1", QSerialPort::OneStop}, {"1.5", QSerialPort::OneAndHalfStop}, {"2", QSerialPort::TwoStop}};
  auto pick = [](const auto& table, const std::string& field, auto& value) {
    for (const auto& [text, setting] : table)
      if (field == text) {
        value = setting;
        return true;
      }
    return false;
  };
  // Only the parity is a letter, and it is accepted in either case. An empty last field, as in
  // "9600,N,8,", matches nothing and fails here.
  return pick(parities, to_upper(fields[1]), f.parity) && pick(data_bits, fields[2], f.data) &&
         pick(stop_bits, fields[3], f.stop);
}

}  // namespace

// The open device behind a port.
struct SerialPort::Line {
  // Not deleted with the Line: close() disposes of it separately.
  QSerialPort* port = nullptr;
};

SerialPort::SerialPort(std::string name) : name_(std::move(name)) { ports().push_back(this); }

SerialPort::~SerialPort() {
  // The signal handlers of an open port hold `this`, so they have to be disconnected before the
  // object goes.
  close();
  auto& list = ports();
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

bool SerialPort::set_settings(std::string_view settings) {
  Framing f;
  // Refused settings leave the earlier ones in place. An open line is not changed; the new text is
  // used at the next open().
  if (!parse_settings(settings, f)) return false;
  settings_ = std::string(settings);
  return true;
}

void SerialPort::set_dtr_enable(bool on) {
  // Kept even while closed, since open() applies it to the new line.
  dtr_enable_ = on;
  if (line_ != nullptr) {
    line_->port->setDataTerminalReady(on);
    line_->port->clearError();
  }
}

void SerialPort::set_rts_enable(bool on) {
  rts_enable_ = on;
  if (line_ != nullptr) {
    line_->port->setRequestToSend(on);
    line_->port->clearError();
  }
}

void SerialPort::set_rthreshold(int bytes) {
  rthreshold_ = std::max(bytes, 0);
  // Bytes already waiting may now be enough: with 3 waiting and the threshold lowered to 2, one
  // portion is delivered and 1 byte stays. Called from inside a handler, this returns at once and
  // the running loop picks up the new value.
  deliver(false);
}

bool SerialPort::port_open() const { return line_ != nullptr; }

bool SerialPort::open() {
  // Drops unread input and the previous line, even if the opening then fails.
  close();
  const std::string dev = device();
  Framing f;
  if (dev.empty() || !parse_settings(settings_, f)) return false;
  auto* port = new QSerialPort(QString::fromStdString(dev));
  // The device is opened first and then configured; the first refusal ends the chain and the whole
  // opening fails.
  const bool ok = port->open(QIODevice::ReadWrite) && port->setBaudRate(f.speed) &&
                  port->setParity(f.parity) && port->setDataBits(f.data) &&
                  port->setStopBits(f.stop) && port->setFlowControl(QSerialPort::NoFlowControl);
  if (!ok) {
    port->close();
    delete port;
    return false;
  }
  // A line without modem lines (a pseudo-terminal) refuses DTR and RTS: it still carries the data.
  port->setDataTerminalReady(dtr_enable_);
  port->setRequestToSend(rts_enable_);
  // Done before the error handler is connected, so a refused DTR or RTS neither closes the line
  // nor remains as its error.
  port->clearError();
  line_ = new Line{port};
  QObject::connect(port, &QSerialPort::readyRead, [this, port] {
    const QByteArray bytes = port->readAll();
    arrived(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())), true);
  });
  // A line that can no longer be read (a USB adapter pulled out, the far end of a pseudo-terminal
  // closed) is closed, rather than left reporting the same error at every pass of the event loop;
  // nothing more could arrive from it.
  QObject::connect(port, &QSerialPort::errorOccurred, [this, port](QSerialPort::SerialPortError e) {
    // The last test ignores an error from a device that is no longer this port's current one.
    if ((e == QSerialPort::ResourceError || e == QSerialPort::ReadError) && line_ != nullptr &&
        line_->port == port)
      close();
  });
  return true;
}

void SerialPort::close() {
  // Both buffers are emptied even when no line is open, since receive() can fill them without one.
  pending_.clear();
  input_.clear();
  if (line_ == nullptr) return;
  QSerialPort* port = line_->port;
  delete line_;
  // Cleared before the device is closed, so a nested call to close() finds nothing left to do.
  line_ = nullptr;
  port->disconnect();
  port->close();
  // The port may be closing from inside one of its own signals.
  port->deleteLater();
}

// Reading takes the bytes: a second call gives an empty string until more are delivered.
std::string SerialPort::input() { return std::exchange(input_, std::string()); }

bool SerialPort::output(std::string_view bytes) {
  if (line_ == nullptr) return false;
  QSerialPort* port = line_->port;
  const qint64 n = port->write(bytes.data(), static_cast<qint64>(bytes.size()));
  // Written to the device now, as far as it takes it without waiting.
  port->flush();
  // True means that Qt accepted every byte, not that they have all left the line. A failed write
  // gives -1, which never matches.
  return n == static_cast<qint64>(bytes.size());
}

// Treats the bytes as if a device had sent them; no open line is needed.
void SerialPort::receive(std::string_view bytes) { arrived(bytes, false); }

void SerialPort::arrived(std::string_view bytes, bool toolkit) {
  pending_.append(bytes);
  deliver(toolkit);
}

void SerialPort::deliver(bool toolkit) {
  // A handler that yields may see more bytes arrive: they join the queue this loop empties.
  if (delivering_) return;
  // Clears the flag on every way out, including an exception from the handler; left set, it would
  // stop all later deliveries.
  struct Busy {
    bool& flag;
    explicit Busy(bool& f) : flag(f) { flag = true; }
    ~Busy() { flag = false; }
  } busy(delivering_);
  // Threshold 0 means no events: the bytes go straight to the input.
  if (rthreshold_ == 0) {
    input_.append(pending_);
    pending_.clear();
    return;
  }
  // With a threshold of 4, ten bytes give two events and 2 bytes wait. The threshold is read again
  // each time because the handler may change it; without the test for zero, setting it to 0 there
  // would loop forever.
  while (pending_.size() >= static_cast<size_t>(rthreshold_) && rthreshold_ > 0) {
    input_.append(pending_, 0, static_cast<size_t>(rthreshold_));
    pending_.erase(0, static_cast<size_t>(rthreshold_));
    comm_event_ = kCommEventReceive;
    // Without a handler the portions still reach the input buffer.
    if (!on_comm) continue;
    if (toolkit) {
      // Ends the loop before the handler is called; bytes not yet moved wait in the queue for the
      // next delivery.
      if (exception_pending()) return;
      from_toolkit([this] { on_comm(); });
    } else {
      on_comm();
    }
  }
}

std::string SerialPort::device() const { return serial_port_device(comm_port_); }

void set_serial_port_devices(std::vector<std::string> devices) {
  g_port_devices = std::move(devices);
}

std::string serial_port_device(int port) {
  if (port < 1) return {};
  const auto n = static_cast<size_t>(port);
  // The given list wins position by position: with an empty first entry and a named second, port 1
  // is the machine's first device, port 2 the named one and port 3 the machine's third.
  if (n <= g_port_devices.size() && !g_port_devices[n - 1].empty()) return g_port_devices[n - 1];
  const std::vector<std::string> machine = machine_serial_devices();
  return n <= machine.size() ? machine[n - 1] : std::string();
}

std::vector<std::string> machine_serial_devices() {
  std::vector<std::string> names;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts())
    names.push_back(info.systemLocation().toStdString());
  // Port numbers are positions in this order, so a device that appears or goes can shift the
  // numbers after it.
  std::sort(names.begin(), names.end(), natural_less);
  return names;
}

void close_serial_ports() {
  // The objects stay registered and can be opened again; close() does not touch the list being
  // walked.
  for (SerialPort* p : ports()) p->close();
  g_port_devices.clear();
}

}  // namespace platform
