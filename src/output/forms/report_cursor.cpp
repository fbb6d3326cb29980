/*
 * Turns the fixed-width lines of a text report into table records and fills a cursor with them,
 * and gives a row model that colours by balance. A line is cut by the column lengths, and each
 * slice is encoded or, where its bytes already have the stored form, copied. This runs either line
 * by line on the calling thread or on a worker thread that is fed pieces of text and hands over
 * its records at the end. The worker keeps views of the pieces, so their text must stay alive
 * until it has been read.
 */
#include "output/forms/report_cursor.h"

#include <QColor>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "base/text.h"
#include "platform/report_text.h"
#include "table/codec.h"
#include "table/cursor.h"

namespace vemo::output {

using table::value;

namespace {

// Whether `t` is a number as a column of width n with d decimals holds it
// (base::to_field's form): blanks, a '-' for a value other than 0, the whole
// digits without a leading 0, then the point and d digits, n bytes in all.
bool as_field(std::string_view t, int n, int d) {
  // A false answer only sends the slice through the decimal conversion, so the test can afford to
  // be strict.
  if (t.size() != static_cast<size_t>(n) || n > 19) return false;
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  size_t i = 0;
  while (i < t.size() && t[i] == ' ') ++i;
  const bool minus = i < t.size() && t[i] == '-';
  if (minus) ++i;
  const size_t whole = i;
  while (i < t.size() && digit(t[i])) ++i;
  // With n 6 and d 2, "  1.50" passes, while " 01.50" fails for its leading 0 and "   .50" for
  // having no whole digit.
  if (i == whole || (i - whole > 1 && t[whole] == '0')) return false;
  if (d > 0) {
    if (i == t.size() || t[i] != '.') return false;
    const size_t frac = ++i;
    while (i < t.size() && digit(t[i])) ++i;
    if (i - frac != static_cast<size_t>(d)) return false;
  }
  if (i != t.size()) return false;
  // A minus needs a digit other than 0 somewhere, so "-0.00" is refused and goes through the
  // conversion.
  return !minus || t.find_first_of("123456789", whole) != std::string_view::npos;
}

}  // namespace

// The bytes a column got for a slice of the line, kept by the slice's bytes
// (dates: the few days of a report repeat).
struct report_records::kept_bytes {
  struct entry {
    uint64_t raw = 0;
    bool used = false;
    char bytes[8] = {};
  };
  std::vector<entry> kept = std::vector<entry>(512);
  // The shift leaves the top 9 bits, an index from 0 to 511, which must match the 512 entries.
  // Different slices can share a place, so the user of an entry has to compare `raw` before taking
  // its bytes.
  entry& at(uint64_t raw) { return kept[(raw * 0x9E3779B97F4A7C15ull) >> 55]; }
};

report_records::report_records(table::structure layout)
    : l_(std::move(layout)), blank_(table::blank_record(l_)) {
  const auto& fields = l_.fields();
  // Columns without a null flag, whose bytes are all their value writes.
  plain_.resize(fields.size());
  for (size_t k = 0; k < fields.size(); ++k)
    plain_[k] = fields[k].null_bit < 0 || l_.null_flags() < 0;
  // Per column: the bytes of an empty number, and of the dates met.
  empty_number_.resize(fields.size());
  days_.resize(fields.size());
}

report_records::~report_records() = default;

// The record made in place; memo and binary columns take nothing.
void report_records::add(std::string_view text, std::string& out) {
  const auto& fields = l_.fields();
  std::string& rec = rec_;
  // Starting from the blank record leaves valid bytes in the columns that are passed over below.
  rec.assign(blank_);
  size_t at = 0;
  for (size_t k = 0; k < fields.size(); ++k) {
    const auto& f = fields[k];
    const std::string_view slice =
        at < text.size() ? text.substr(at, static_cast<size_t>(f.len)) : std::string_view();
    // Moves on for memo and binary columns too, so the line must leave their width in place. Past
    // the end of a short line the slices are empty.
    at += static_cast<size_t>(f.len);
    const size_t off = static_cast<size_t>(f.offset), len = static_cast<size_t>(f.len);
    switch (f.type) {
      case 'N':
      case 'F': {
        if (plain_[k] && as_field(slice, f.len, f.dec)) {
          // As the column would hold it: its bytes.
          rec.replace(off, len, slice);
          break;
        }
        const bool empty = plain_[k] && slice.find_first_not_of(' ') == std::string_view::npos;
        if (empty && empty_number_[k]) {
          rec.replace(off, len, *empty_number_[k]);
          break;
        }
        table::encode(f, rec, value(base::decimal::val(base::alltrim(slice))), l_);
        // The first blank number of a column is encoded and its bytes kept; later ones copy them.
        if (empty) empty_number_[k] = rec.substr(off, len);
        break;
      }
      case 'D': {
        const std::string day = slice.size() == 8 ? std::string(slice) : base::padr(slice, 8);
        kept_bytes::entry* e = nullptr;
        uint64_t raw = 0;
        if (plain_[k] && f.len == 8 && day.size() == 8) {
          std::memcpy(&raw, day.data(), 8);
          if (!days_[k]) days_[k] = std::make_unique<kept_bytes>();
          e = &days_[k]->at(raw);
          // The eight text bytes, taken as one integer, are the key. A match skips both parsing
          // and encoding.
          if (e->used && e->raw == raw) {
            rec.replace(off, 8, e->bytes, 8);
            break;
          }
        }
        auto d = base::date::parse_ymd(day);
        // Text that is not a date is stored as the empty date, and that result is kept like any
        // other.
        table::encode(f, rec, value(d ? *d : base::date()), l_);
        if (e) {
          e->raw = raw;
          e->used = true;
          std::memcpy(e->bytes, rec.data() + off, 8);
        }
        break;
      }
      case 'L':
        table::encode(f, rec,
                      value(!slice.empty() &&
                            std::string_view("TtYy").find(slice[0]) != std::string_view::npos),
                      l_);
        break;
      case 'C':
        // Columns with a null or length bit need encode, which can see to those bits. The copy
        // replaces just as many bytes as the slice has, so the record keeps its length.
        if (f.null_bit < 0 && f.len_bit < 0) {
          // As the text is written: its bytes, blanks after.
          rec.replace(off, slice.size(), slice);
          break;
        }
        table::encode(f, rec, value(std::string(slice)), l_);
        break;
      default:
        break;
    }
  }
  out.append(rec);
}

void append_report(table::area& cursor, const std::string& path) {
  report_records records(cursor.layout());
  std::string rec;
  platform::each_report_line(
      path,
      [&](std::string_view text) {
        // add appends to its output, so without this each record would carry the earlier ones
        // before it.
        rec.clear();
        records.add(text, rec);
        cursor.append_record(rec);
      },
      [&cursor](size_t n) {
        // The sum is made in size_t and capped, because reserve takes a 32-bit count.
        cursor.reserve(static_cast<uint32_t>(std::min<size_t>(cursor.reccount() + n, UINT32_MAX)));
      });
}

report_loader::report_loader(const table::structure& layout)
    : records_(layout),
      lines_([this](std::string_view l) { records_.add(l, recs_); }),
      thread_([this] { run(); }) {}

report_loader::~report_loader() { stop(); }

// Drops the pieces still waiting. The join is needed because destroying a running std::thread ends
// the program; the joinable test lets this follow `into`, which has joined already.
void report_loader::stop() {
  {
    std::lock_guard<std::mutex> hold(m_);
    quit_ = true;
  }
  more_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void report_loader::feed(std::string_view piece) {
  {
    std::lock_guard<std::mutex> hold(m_);
    pieces_.push_back(piece);
  }
  more_.notify_one();
}

void report_loader::run() {
  try {
    for (;;) {
      std::string_view piece;
      {
        std::unique_lock<std::mutex> hold(m_);
        // `quit_` leaves at once, but `done_` ends the loop only when the queue is empty, so
        // pieces fed before `into` are still read.
        more_.wait(hold, [this] { return quit_ || done_ || !pieces_.empty(); });
        if (quit_) return;
        if (pieces_.empty()) break;  // done
        piece = pieces_.front();
        pieces_.pop_front();
      }
      // Runs outside the lock, so feed is not held up while records are made.
      lines_.feed(piece);
    }
    lines_.finish();
  } catch (...) {
    // An exception leaving a thread would end the program, so it is carried over and thrown again
    // in `into`.
    error_ = std::current_exception();
  }
}

void report_loader::into(table::area& cursor) {
  {
    std::lock_guard<std::mutex> hold(m_);
    done_ = true;
  }
  more_.notify_one();
  // After the join the worker can no longer touch `recs_` or `error_`, so they are read without
  // the lock. A failure is thrown before the cursor gets any record.
  if (thread_.joinable()) thread_.join();
  if (error_) std::rethrow_exception(error_);
  // A cursor store takes the whole buffer in one move. Other areas get it record by record: with a
  // length of 40, 120 bytes give records at 0, 40 and 80.
  if (auto* c = dynamic_cast<table::cursor_store*>(&cursor.data())) {
    c->adopt(std::move(recs_));
  } else {
    const size_t len = static_cast<size_t>(cursor.layout().record_length());
    for (size_t at = 0; at + len <= recs_.size(); at += len)
      cursor.append_record(recs_.substr(at, len));
  }
  recs_ = std::string();
  cursor.go_top();
}

report_rows::report_rows(table::area& cursor, bool red_negative, QObject* parent)
    : area_rows(cursor, parent), red_(red_negative) {
  set_trim(trim::none);
}

QVariant report_rows::data(const QModelIndex& index, int role) const {
  if (role == Qt::ForegroundRole && red_ && index.isValid() && area().column("bal") >= 0) {
    value b;
    // A balance that cannot be read leaves `b` null, and the row is then drawn in black.
    try {
      b = value_at(index.row(), "bal");
    } catch (const table::table_error&) {
    }
    if (b.type() == value::kind::number && b.number().sign() < 0) return QColor(Qt::red);
    return QColor(Qt::black);
  }
  return area_rows::data(index, role);
}

}  // namespace vemo::output
