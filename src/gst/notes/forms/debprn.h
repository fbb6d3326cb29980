#pragma once
// `debprn`, "GST DEBIT NOTE (PURCHASE)" / "GST CREDIT NOTE (PURCHASE)": the
// purchase-side note that gstdnote shows (prmst on it, its lines in purtmp)
// through the layout debprn1 (debprn2 when present) to the preview, the printer
// in a range of copies, a PDF or the mail composer. Each press takes the values
// from debit_print_data(). Modal; Esc is "Close".
//
// The PDF goes to \xlsfile\ as "PDN NO D-12.pdf" for both kinds.
//
// Another purchase-side document prints through the same dialog with a source of
// its own: its title, print data, layout, PDF name, mail subject and copy
// captions, and whether the dialog stays open after Screen and Print.
#include <functional>
#include <memory>
#include <string>

#include "gst/notes/debit_print.h"
#include "gst/print/forms/gprint1.h"
#include "platform/forms/form.h"
#include "table/session.h"

namespace Ui {
class debprn;
}

namespace vemo::gst::notes {

struct note_print_source {
  std::string title, heading, number_caption;
  std::string header = "prmst";  // the table whose current row is printed
  std::function<debit_print(table::session&, const runtime::context&)> data;
  std::function<std::string()> layout;
  std::function<std::string(long number)> pdf_name;
  std::function<std::string(long number, base::date day)> subject;
  std::function<std::string(int copy)> caption;
  bool stays_open = false;
  bool printer_choice = true;
};

class debprn : public platform::form {
  Q_OBJECT
 public:
  debprn(platform::program& prog, table::session& s, print_outputs out, QWidget* parent = nullptr);
  debprn(platform::program& prog, table::session& s, print_outputs out, note_print_source src,
         QWidget* parent = nullptr);
  ~debprn() override;
  Ui::debprn& ui() { return *ui_; }

  void screen();
  void print();

 private:
  platform::report_document run(const debit_print& p, const std::string& copy);

  void init();

  table::session& s_;
  print_outputs out_;
  note_print_source src_;
  std::unique_ptr<Ui::debprn> ui_;
  std::string vr_;
};

}  // namespace vemo::gst::notes
