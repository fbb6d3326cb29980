#pragma once
// `rprint1`, "Credit Note Print", and `rprint2`, "Multi Tax Credit Note Print":
// one stored sale return (kind S or L, srmst on it and the kind in ctx.doc.vr)
// as a credit note, in the frame of the bill prints (print1.ui: number, copies
// with their check, the roads to preview, printer, PDF of \xlsfile\ and mail,
// the text bill printers of `tools`), with the note's own totals block and
// outputs by print style (note_print.h). Modal; Esc is "Close".
#include <memory>
#include <string>

#include "gst/print/forms/gprint1.h"
#include "platform/forms/form.h"
#include "vat/salereturns/note_print.h"

namespace Ui {
class print1;
}

namespace vemo::vat {

class rprint : public platform::form {
  Q_OBJECT
 public:
  // `multi`: rprint2, the note of a rate per line.
  rprint(platform::program& prog, table::session& s, gst::print_outputs out, bool multi,
         QWidget* parent = nullptr);
  ~rprint() override;
  Ui::print1& ui() { return *ui_; }

  void screen();
  void print();

 private:
  struct note {
    std::map<std::string, table::value> vars;
  };
  long number() const;
  std::string style() const;
  std::vector<std::string> captions() const;
  // The text printer `p` with the number and kind, mode "S" (then the Report
  // Viewer) or "P"; a missing program is told.
  void text_printer(const note_printer& p, const std::string& mode);
  // Note `n` loaded into `out`: false, after "Invoice Not Found", when missing.
  bool load(long n, bool screen, note& out);
  platform::report_document run(const std::string& layout, const note& n, int copy);

  table::session& s_;
  gst::print_outputs out_;
  std::unique_ptr<Ui::print1> ui_;
  bool multi_ = false;
  std::string vr_;
};

}  // namespace vemo::vat
