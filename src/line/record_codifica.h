// The scenario, track point and section records encoded and decoded field by field, little-endian,
// in the files' exact layout: no header, no count, no padding; texts as a 16-bit length and that
// many characters.
#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "line/record_scenario.h"
#include "platform/records.h"

struct record_zona;

// Each record's layout is one field list, `campi(record, visitor)`, visited by a writer (record
// const) or by a reader; R below is the record type, const or not.
template <class R, class T>
concept record_di = std::same_as<std::remove_const_t<R>, T>;

void scrivi_stazione(platform::RecordWriter& w, const record_stazione& s);
void leggi_stazione(platform::RecordReader& r, record_stazione& s);
void scrivi_stato_iniziale(platform::RecordWriter& w, const record_stato_iniziale& s);
void leggi_stato_iniziale(platform::RecordReader& r, record_stato_iniziale& s);
void scrivi_scenario(platform::RecordWriter& w, const record_scenario& s);
void leggi_scenario(platform::RecordReader& r, record_scenario& s);
void scrivi_oggetto_linea(platform::RecordWriter& w, const record_oggetto_linea& o);
void leggi_oggetto_linea(platform::RecordReader& r, record_oggetto_linea& o);
void scrivi_tratta(platform::RecordWriter& w, const record_tratta& t);
void leggi_tratta(platform::RecordReader& r, record_tratta& t);
void scrivi_punto_linea(platform::RecordWriter& w, const record_punto_linea& p);
void leggi_punto_linea(platform::RecordReader& r, record_punto_linea& p);
// One 6-byte sample of the speed recorder's file.
void scrivi_record_zona(platform::RecordWriter& w, const record_zona& z);
void leggi_record_zona(platform::RecordReader& r, record_zona& z);

// Whole files as bytes.
std::string codifica_scenario(const record_scenario& s);
std::string codifica_tratte(const std::vector<record_tratta>& tratte);
std::string codifica_punti_linea(const std::vector<record_punto_linea>& punti);

// Whole files from bytes. The record is emptied first; the result is false when the bytes end
// before the record does (what was there is read, the rest stays empty). Bytes after the record
// are ignored. The arrays keep the size they are given: the number of elements is not in the file
// but follows from the route length.
bool decodifica_scenario(std::string_view dati, record_scenario& s);
bool decodifica_tratte(std::string_view dati, std::vector<record_tratta>& tratte);
bool decodifica_punti_linea(std::string_view dati, std::vector<record_punto_linea>& punti);
