#pragma once
// The TDS screens of the tax menu: `tdslist` "TDS REPORT" (the deduction list,
// summary or detail, run by `tdsrep1`), `tdsfeed` "TDS INFO FEEDING" (the deposit
// particulars typed into the TDS lines of a period) and `form16a` "Form 16-A"
// (the certificates of one deductee or all). Each checks its period as its boxes
// are left: "Date is out of financial Year" outside org_fdt to org_end, "Invalid
// Date" for a To before the From. Modal; each stays open between runs.
#include <memory>
#include <string>

#include "output/forms/report_outputs.h"
#include "platform/forms/form.h"
#include "table/session.h"
#include "vat/taxes/tds.h"

class QLineEdit;
class QPushButton;

namespace Ui {
class tdslist;
class tdsfeed;
class form16a;
}  // namespace Ui

namespace vemo::platform {
class grid;
}

namespace vemo::vat::taxes {

// The period boxes' checks, shared by the three screens.
class tds_period {
 public:
  tds_period(platform::form& f, QLineEdit* from, QLineEdit* to);
  bool from_left();
  bool to_left();
  base::date from() const;
  base::date to() const;

 private:
  platform::form& f_;
  QLineEdit *from_, *to_;
};

class tdslist : public platform::form {
  Q_OBJECT
 public:
  tdslist(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~tdslist() override;
  Ui::tdslist& ui() { return *ui_; }
  // 1 Summary, 2 Detail.
  void kind(int smdt);
  // 1 screen, 2 printer: the file written.
  std::string run(int psf);
  int smdt() const { return smdt_; }

 private:
  table::session& s_;
  std::unique_ptr<Ui::tdslist> ui_;
  std::unique_ptr<tds_period> period_;
  int smdt_ = 0;
};

class tdsfeed : public platform::form {
  Q_OBJECT
 public:
  tdsfeed(platform::program& prog, table::session& s, QWidget* parent = nullptr);
  ~tdsfeed() override;
  Ui::tdsfeed& ui() { return *ui_; }
  platform::grid* grid() const { return grid_; }
  // Lists the TDS lines of the period.
  void feed();
  // Enter on Feed: into the BANK NAME cell of the current line.
  void into_grid();

 private:
  class rows;
  table::session& s_;
  std::unique_ptr<Ui::tdsfeed> ui_;
  std::unique_ptr<tds_period> period_;
  platform::grid* grid_ = nullptr;
  rows* rows_ = nullptr;
  std::vector<uint32_t> lines_;
};

// What the certificate program is given.
struct form16a_run {
  int psf = 1, smdt = 2, ch_sa = 2;
  base::date fdt, tdt, wrun_date;
  std::string w_pcode, signat, desg;
  long long crno = 0;
};

class form16a : public platform::form {
  Q_OBJECT
 public:
  form16a(platform::program& prog, table::session& s, output::report_outputs out,
          QWidget* parent = nullptr);
  ~form16a() override;
  Ui::form16a& ui() { return *ui_; }
  void selective();
  void all();
  // 1 Screen (the program once), 2 Print (twice).
  void run(int psf);
  const form16a_run& values() const { return v_; }
  int runs() const { return runs_; }

 private:
  void enable(QPushButton* chosen, QPushButton* other);
  void certificates();
  table::session& s_;
  output::report_outputs out_;
  std::unique_ptr<Ui::form16a> ui_;
  std::unique_ptr<tds_period> period_;
  form16a_run v_;
  int runs_ = 0;
};

}  // namespace vemo::vat::taxes
