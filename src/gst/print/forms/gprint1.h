#pragma once
// `gprint1`, "Print Invoice": GST sale bills of one kind and series (or the
// documents of another print_source), one bill or
// a range of numbers, in a range of copies, to the preview, the printer, PDF
// files, the mail composer or WhatsApp. It works on the tables the opener has
// open and starts from the bill on which billmst stands; each bill's values come
// from print_data(). Modal; Esc is "Close".
//
// PDFs go to \xlsfile\ (base/paths): "inv-G-12.pdf" for the PDF choice, one
// "inv-G12-(1).pdf" per copy for mail, "export.pdf" for export bills.
#include <functional>
#include <memory>
#include <string>

#include "gst/print/print_data.h"
#include "platform/forms/form.h"
#include "platform/report_render.h"
#include "table/session.h"

namespace Ui {
class gprint1;
}

namespace vemo::gst {

// Where the form's outputs go; the registration gives the platform's.
struct print_outputs {
  std::function<void(const platform::report_document&, const std::string& path)> pdf;
  std::function<void(const platform::report_document&, const std::string& title)> preview;
  // To the default printer, or through the printer dialog when `ask`.
  std::function<void(const platform::report_document&, bool ask)> print;
  // Opens a written file as the desktop does.
  std::function<void(const std::string& path)> show;
};

// The documents the form prints and where their outputs differ: the sale bills
// by default; the proformas, quotations and sale orders give their own.
struct print_source {
  std::string title = "Print Invoice";  // window title and heading
  print_rules rules;                    // the tables and the print data's rules
  std::string pdf_prefix = "inv-";      // of the PDF names: <prefix>G-12.pdf
  std::string subject_prefix = "Invoice ";
  bool pdf_from_caller = true;  // the PDF box follows pdfscr, which skips the question
  bool pdf_notice = true;       // the written PDF's path is told
  bool sheet_button = true;     // "Export To Xls"
};

class gprint1 : public platform::form {
  Q_OBJECT
 public:
  // Throws table_error when billmst, printset or invsetup is not open.
  gprint1(platform::program& prog, table::session& s, print_outputs out, QWidget* parent = nullptr);
  gprint1(platform::program& prog, table::session& s, print_outputs out, print_source src,
          QWidget* parent = nullptr);
  ~gprint1() override;
  Ui::gprint1& ui() { return *ui_; }

  void screen();
  void print();
  void close_form();
  void change_style();

 private:
  struct range {
    long first = 0, last = 0;
    int scopy = 1, tcopy = 1;
  };
  bool range_from_boxes(range& r) const;
  // Runs `body` for each bill of the range; a number without a bill says so.
  void each_bill(const range& r, print_action action,
                 const std::function<void(const invoice_print&)>& body);
  platform::report_document run(const std::string& layout, const invoice_print& p,
                                const std::string& copy);
  std::string caption(int copy) const;
  std::string style_text() const;
  void mail(const invoice_print& p, const std::string& attachments);

  table::session& s_;
  print_outputs out_;
  print_source src_;
  std::unique_ptr<Ui::gprint1> ui_;
  std::string vr_, invsr_;
};

}  // namespace vemo::gst
