#pragma once
// `actprn` "Account Master Print": the selection of accounts by option pairs
// ("All"/"Selective" of nature, sub-group, beat, tour day, city, state and
// agent, each "Selective" choosing in a pop-up) and the two boxes, then the
// list through the layout `actprn` (`actprn1` with the bank box) to preview,
// "\xlsfile\actmaster.xlsx" or "\xlsfile\actmaster.pdf"; "Party Export Xls"
// (shown when the template "master.xlsx" is in the program folder) fills a
// copy "\xlsfile\Master.xlsx" with the debtors and creditors and opens it.
// "Close" (also Esc) removes the filter from the account table.
#include <QButtonGroup>
#include <functional>
#include <memory>
#include <string>

#include "masters/account_list.h"
#include "platform/forms/form.h"
#include "table/session.h"

class QLabel;
class QRadioButton;

namespace Ui {
class actprn;
}

namespace vemo::masters {

inline constexpr const char* actmaster_xlsx = "\\xlsfile\\actmaster.xlsx";
inline constexpr const char* actmaster_pdf = "\\xlsfile\\actmaster.pdf";
inline constexpr const char* party_xlsx = "\\xlsfile\\Master.xlsx";

class actprn : public platform::form {
  Q_OBJECT

 public:
  enum row { nature, group, beat, tour, city, state, agent };

  actprn(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~actprn() override;

  // "All" (false) or "Selective" (true) of a row.
  void option(row r, bool selective);
  void preview();
  void export_xls();
  void export_pdf();
  void party_export();

  const account_selection& selection() const;
  // Opens a written file with its program; tests set their own.
  std::function<bool(const std::string&)> open_file;
  Ui::actprn& ui() { return *ui_; }

 protected:
  void done(int r) override;

 private:
  std::optional<int> pop_up(const QString& title, const std::vector<std::string>& lines);
  platform::report_document document();
  QRadioButton* all_of(row r) const;
  QLabel* caption_of(row r) const;

  table::session& s_;
  table::area& act_;
  std::unique_ptr<Ui::actprn> ui_;
  mutable account_selection sel_;
};

}  // namespace vemo::masters
