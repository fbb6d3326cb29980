#pragma once
// `print1`, "Print Invoice": single-tax and export VAT bills of the current kind
// and series, a range of numbers in numbered copies, to the preview, the
// printer, PDF files of \xlsfile\, the mail composer, WhatsApp or the text bill
// printers, in the company's print style (`prnstyle` of printset). Each bill's
// values are the GST print data's (VAT rules) with the summary lines of
// print_lines.h. Modal; Esc is "Close". The multi-tax dialog print2 is this
// frame in its own mode (print2.h).
#include <memory>
#include <string>

#include "gst/print/forms/gprint1.h"
#include "platform/forms/form.h"
#include "vat/bills/print2_lines.h"
#include "vat/bills/print_lines.h"

namespace Ui {
class print1;
}

namespace vemo::vat {

// The print data's rules of VAT bills.
gst::print_rules vat_print_rules();

// The layout a style prints a bill that is not an export bill with: empty for
// the multi-tax styles and the text printers.
std::string style_layout(const std::string& style);

// The caption and input-tax line of copy `n` of a bill of kind `kind`.
struct copy_texts {
  std::string prncopy, flag;
};
copy_texts copy_of(int n, const std::string& kind, const std::vector<std::string>& captions);

// The layout a style prints a multi-tax bill with: empty for the text printers
// and the styles that print nothing.
std::string multi_style_layout(const std::string& style);

// The caption and legend of copy `n` of a multi-tax bill of kind `kind` dated
// `date` whose tax with surcharge is `totaltax`, on Screen or Print.
copy_texts multi_copy_of(int n, const std::string& kind, const base::date& date,
                         const base::decimal& totaltax, bool screen,
                         const std::vector<std::string>& captions);

class print1 : public platform::form {
  Q_OBJECT
 public:
  // Throws table_error when billmst, printset or invsetup is not open.
  print1(platform::program& prog, table::session& s, gst::print_outputs out,
         QWidget* parent = nullptr);
  ~print1() override;
  Ui::print1& ui() { return *ui_; }

  void screen();
  void print();
  void proforma();
  void change_style();

 protected:
  // The dialog of multi-tax bills (print2): its own styles, summary values,
  // legends and text printers in the same frame.
  enum class mode { single, multi };
  print1(platform::program& prog, table::session& s, gst::print_outputs out, mode m,
         QWidget* parent);

 private:
  struct range {
    long first = 0, last = 0;
    int scopy = 1, tcopy = 1;
  };
  struct bill_values {
    gst::invoice_print data;
    summary_values sum;
    multi_summary msum;
  };
  range boxes() const;
  std::string style() const;
  std::string style_text() const;
  // Loads bill `n`: false, after "Invoice Not Found", when it is missing.
  bool load(long n, summary_variant v, bill_values& out);
  platform::report_document run(const std::string& layout, const bill_values& b,
                                const copy_texts& copy, int copy_no);
  // The text printers: true when the style is one of them (and it ran).
  bool text_printer(const range& r, const std::string& mode, bool with_copies);
  std::vector<std::string> captions() const;
  // The multi-tax dialog's loading, runs and text printers.
  bool load_multi(long n, summary_variant v, bill_values& out);
  void screen_multi();
  void print_multi();
  // P1 and PM before any bill is read; true when the style is one of them.
  bool multi_text_first(const range& r, const std::string& mode);
  void multi_text_pl(const range& r, const std::string& mode);

  table::session& s_;
  gst::print_outputs out_;
  std::unique_ptr<Ui::print1> ui_;
  std::string vr_, invsr_;
  std::string performa_ = "N";
  mode mode_ = mode::single;
};

}  // namespace vemo::vat
