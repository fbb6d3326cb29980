/*
 * Edits the Form 403 columns of the current bill and turns the stored result into a spreadsheet or
 * a previewed layout. The fields are bound to columns of billmst, so the base dialog fills them
 * and gathers them again. Leaving the check post or district field forces the text to an entry of
 * its list. Both outputs call save first, and a failure there stops them before anything is
 * produced.
 */
#include "vat/billtools/forms/form403.h"

#include <QPushButton>

#include "base/failure.h"
#include "data/open.h"
#include "gst/menu/cursors.h"
#include "gst/side/documents.h"
#include "gst/side/forms/documents_forms.h"
#include "ledger/document.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/label_button.h"
#include "platform/forms/table_text.h"
#include "ui_form403.h"
#include "vat/billtools/form403.h"

namespace vemo::vat::billtools {

using k = platform::line_kind;

form403::form403(platform::program& prog, table::session& s, form403_outputs out, std::string site,
                 QWidget* parent)
    : line_dialog_of(prog, &data::open(s, "billmst"), parent),
      s_(s),
      out_(std::move(out)),
      site_(std::move(site)) {
  auto& u = ui();
  // Each line ties a box to its column; gathered() in save returns these columns, so a box left
  // out here would not be stored.
  bind_fields({{u.no, "form403no", k::upper},
               {u.post, "chkpost", k::upper},
               {u.dist, "despdist", k::upper},
               {u.tpt, "im_tpt", k::upper},
               {u.tptadd1, "tpt_add1", k::upper},
               {u.tptadd2, "tpt_add2", k::upper},
               {u.vehicle, "im_vehicle", k::upper},
               {u.driver, "im_driver", k::upper},
               {u.licno, "drv_licno", k::upper}});
  fill();
  on_leave(u.post, [this](Qt::Key) {
    pick(ui().post, check_posts(), "List of  Checkpost List ");
    return true;
  });
  on_leave(u.dist, [this](Qt::Key) {
    pick(ui().dist, districts(), "List of  District");
    return true;
  });
  on_click(u.xls, [this] { save_xls(); });
  on_click(u.preview, [this] { save_preview(); });
  on_click(u.site, [this] { open_site(); });
  u.site->setEnabled(!site_.empty());
  exit_button(u.close, [] {});
}

void form403::pick(QLineEdit* e, const std::vector<std::string>& list, const char* title) {
  // Without a list there is nothing to hold the text to, and it stays as typed.
  if (list.empty()) return;
  // Text that matches an entry is replaced by the entry as the list writes it, and no list opens.
  if (const std::optional<size_t> at = list_match(list, e->text().toStdString()))
    return e->setText(QString::fromStdString(list[*at]));
  std::vector<platform::choice> rows;
  for (const std::string& entry : list) rows.push_back({QString::fromStdString(entry)});
  platform::choice_list pop(prog(), title, rows, 0, this);
  // Esc takes the first entry, where the list opened: the field ends holding one
  // of the list all the same.
  e->setText(QString::fromStdString(platform::taken(pop.choose(), list).value_or(list.front())));
}

void form403::save() {
  table::area& bm = line();
  // At either end of the table there is no bill row to update, so the outputs stop here too.
  if (bm.eof() || bm.bof()) throw base::failure("Save the Bill First");
  // Through the posting: whole, and refused while another user holds the bill.
  ledger::posting p(s_);
  ledger::document d;
  // Only descriptive columns of the bill change, so the posting is told to leave balances and
  // stock alone.
  d.balances = d.stock = false;
  ledger::table_writes w;
  w.table = "billmst";
  w.updates.push_back({bm.recno(), gathered()});
  d.tables.push_back(std::move(w));
  p.post(d);
}

void form403::save_xls() {
  // bill_values reads the session's tables and not the boxes, so unsaved text would be missing
  // from the sheet.
  save();
  const base::decimal qty = total_quantity(s_.find("tmpbill"));
  const auto cells =
      form403_cells(gst::side::bill_values(s_, ctx()), ctx().company, gst::prn_dec(s_), qty);
  const std::string tpl = form403_template();
  const std::string copy = form403_copy();
  msg().notice("Please Export to Xls file");
  // The template is filled into a separate copy, and only that copy is shown. The form stays open,
  // unlike after a preview.
  fill_form403(tpl, copy, cells);
  if (out_.show) out_.show(copy);
}

void form403::save_preview() {
  save();
  gst::side::layout_values v = gst::side::bill_values(s_, ctx());
  const auto& co = ctx().company;
  // These are set after the bill's values, so the company's address, phone and TIN win over any
  // value of the same name.
  for (const auto& [n, text] :
       {std::pair<const char*, const std::string*>{"ORG_ADD1", &co.org_add1},
        {"ORG_ADD2", &co.org_add2},
        {"ORG_ADD3", &co.org_add3},
        {"ORG_PH1", &co.org_ph1},
        {"ORG_TIN", &co.org_tin}})
    v[n] = *text;
  table::area& abc = gst::side::one_row(s_, "abc");
  const platform::report_document doc = gst::side::run_layout(ctx(), "form403", "", abc, v);
  // The layout ran over the one-row table abc; the bill table must be current again for whatever
  // follows.
  s_.select("billmst");
  if (out_.preview) out_.preview(doc, "form403");
  accept();
}

void form403::open_site() {
  // The constructor disables the button when there is no site, and the test here covers a direct
  // call as well.
  if (!site_.empty() && out_.browse) out_.browse(site_);
}

}  // namespace vemo::vat::billtools
