#pragma once
// Text reports on the screen: the report file read into a viewer cursor, and
// the grid rows over that cursor.
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/forms/area_rows.h"
#include "base/codepage.h"
#include "platform/forms/grid.h"
#include "platform/report_text.h"
#include "table/area.h"

namespace vemo::output {

// Appends each line of the report file as a fixed-width record: the first
// column takes the line's first characters, each next column the characters
// that follow, in column order (numbers right-aligned in their width, dates as
// eight digits year month day, logicals T/Y, text unchanged). Printer codes
// and form feeds are dropped. Throws std::runtime_error when the file is missing.
void append_report(table::area& cursor, const std::string& path);

// The records append_report makes of a report's lines, for a cursor's layout.
class report_records {
 public:
  explicit report_records(table::structure layout);
  ~report_records();
  // The record of `line` appended to `out`.
  void add(std::string_view line, std::string& out);

 private:
  struct kept_bytes;
  table::structure l_;
  std::string blank_, rec_;
  std::vector<char> plain_;  // per column: without a null flag
  std::vector<std::optional<std::string>> empty_number_;
  std::vector<std::unique_ptr<kept_bytes>> days_;
};

// The records of a report cursor made on a thread of its own while the report
// is written: fed the report's bytes as text_report::hand_pieces hands them,
// cut into lines as each_report_line cuts them, each line's record as
// append_report makes it. A piece must stay valid while the loader lives.
// Ending the loader before into() stops the thread and waits for it.
class report_loader {
 public:
  explicit report_loader(const table::structure& layout);
  ~report_loader();
  report_loader(const report_loader&) = delete;
  report_loader& operator=(const report_loader&) = delete;

  void feed(std::string_view piece);
  // The report done: waits for the records and appends them to `cursor` (of
  // the layout given), on its first row after. Throws what the thread met.
  void into(table::area& cursor);

 private:
  void run();
  void stop();

  report_records records_;
  std::string recs_;
  platform::report_line_splitter lines_;
  std::mutex m_;
  std::condition_variable more_;
  std::deque<std::string_view> pieces_;
  bool done_ = false, quit_ = false;
  std::exception_ptr error_;
  std::thread thread_;  // last: started when the rest is made
};

// The lines of a report cursor as grid rows, as written (blanks kept). With
// `red_negative`, when the cursor has a column `bal`, rows with a negative
// balance are red.
class report_rows : public platform::area_rows {
  Q_OBJECT

 public:
  explicit report_rows(table::area& cursor, bool red_negative = false, QObject* parent = nullptr);
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  bool red_;
};

}  // namespace vemo::output
