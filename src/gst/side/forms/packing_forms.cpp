/*
 * Edits the packing rows of a bill in the working area tmppack and prints them. The main form
 * loads the stored rows into tmppack, shows them through a grid adapter and writes them back on
 * saving. The batch dialog and the print dialog get no rows passed to them: they find tmppack in
 * the session, and the batch dialog works on its current row. The row therefore has to be set
 * before the batch dialog opens, and the adapter reloaded after the area is changed outside the
 * grid.
 */
#include "gst/side/forms/packing_forms.h"

#include <QShowEvent>
#include <QTimer>
#include <filesystem>
#include <optional>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "data/settings.h"
#include "gst/dialogs/line_rows.h"
#include "gst/names.h"
#include "gst/side/values.h"
#include "platform/forms/choice_list.h"
#include "platform/forms/date_box.h"
#include "platform/forms/table_text.h"
#include "ui_expbatch.h"
#include "ui_exppack.h"
#include "ui_packprn.h"

namespace vemo::gst::side {

using table::area;
using table::value;

namespace {

std::optional<base::date> typed_date(const QLineEdit* e) {
  return platform::typed_date(e);
}

// Gives empty text when there is no row, when the area lacks the column or when the value is not a
// date, so a form can fill its box without testing first.
QString date_text(const area& a, const char* col) {
  if (a.eof() || a.column(col) < 0) return {};
  const value v = a.get(col);
  return v.type() == value::kind::date ? QString::fromStdString(v.day().dmy()) : QString();
}

std::string trimmed(area& a, const char* col) {
  if (a.eof() || a.column(col) < 0) return {};
  return base::alltrim(a.get(col).text());
}

// The packing rows with the row's position in "SN" and capitals where typed so.
class pack_rows : public platform::area_rows {
 public:
  using area_rows::area_rows;
  // The serial number is worked out from the position and not read from the area: row 0 shows 1.
  // It stays in sequence however the rows change.
  QString text(int row, const QString& field) const override {
    if (field == "sn") return QString::number(row + 1);
    return area_rows::text(row, field);
  }
  // Capitals are applied as the cell is stored, for these five fields only; other fields go on as
  // typed.
  bool set_text(int row, const QString& field, const QString& value) override {
    const bool upper = field == "p_cont" || field == "p_pack" || field == "pdesc" ||
                       field == "pkgtype" || field == "punit";
    return area_rows::set_text(row, field, upper ? value.toUpper() : value);
  }
};

}  // namespace

// --- exppack

exppack::exppack(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::exppack>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  // Taken once. Loading, saving and deleting use this copy, so they keep to the same bill even if
  // billmst moves while the form is open.
  bill_ = pack_bill_of(s_);
  // tmppack has to exist before the adapter below is built on it.
  make_tmppack(s_);
  data::open(s_, "exppack").clear_filter();
  for (QLineEdit* e : {u.totqty, u.totnet, u.totgrs}) e->setReadOnly(true);
  rows_ = std::make_unique<pack_rows>(s_.select("tmppack"));
  rows_->allow_edits(msg());
  // The check runs before the cell is stored, so the sums wait for the next turn of the event
  // loop. Summed at once, they would miss the number just typed.
  auto summed = [this](int, const QString&, Qt::Key) {
    QTimer::singleShot(0, this, [this] { totals(); });
    return true;
  };
  // Return in the last column of the last row adds a row. With three rows, row 2 equals 3 - 1, so
  // a blank row is appended and the cursor goes to row 3, column 1, past the serial number. The
  // test is made in the delayed call, on the row count of that moment.
  auto last = [this](int row, const QString&, Qt::Key k) {
    QTimer::singleShot(0, this, [this, row, k] {
      totals();
      if (k == Qt::Key_Return && row == rows_->row_total() - 1) {
        s_.select("tmppack").append_blank();
        rows_->reload();
        ui_->grid->setCurrentIndex(rows_->index(row + 1, 1));
      }
    });
    return true;
  };
  // Leaving "HSN": the row's batch, once the cell is stored, when printset asks for batches.
  auto hsn_left = [this](int row, const QString&, Qt::Key k) {
    if (k != Qt::Key_Escape && data::setting(s_, "printset", "batch") == "Y")
      QTimer::singleShot(0, this, [this, row] { batch_of(row); });
    // Selected again because the setting was read from another table.
    s_.select("tmppack");
    return true;
  };
  u.grid->bind(rows_.get(), {{"SN", "sn"},
                             {"Cont./Mark No.", "p_cont", true},
                             {"Packing Detail", "p_pack", true},
                             {"Description Goods", "pdesc", true},
                             {"Pkg.Type", "pkgtype", true},
                             {"HSN", "hsncd", true, 0, hsn_left},
                             {"Qty", "pqty", true, 0, summed},
                             {"Unit", "punit", true},
                             {"Net.Wgt.Kgs", "pnetwgt", true, 0, summed},
                             {"Grs.Wgt.Kgs", "pgrswgt", true, 0, last}});
  on_click(u.addmod, [this] { edit(); });
  on_click(u.save, [this] { save(); });
  on_click(u.del, [this] { remove(); });
  on_click(u.close, [this] { reject(); });
  on_click(u.import, [this] { import_lines(); });
  link(u.print, std::string(names::packprn.text));
  set_cancel(u.close);
  if (has_bill()) show_list();
}

exppack::~exppack() = default;

void exppack::showEvent(QShowEvent* e) {
  form::showEvent(e);
  if (!has_bill()) {
    msg().alert("Invoice Not Found");
    // Queued so that the form closes after its show event has finished, not in the middle of it.
    QTimer::singleShot(0, this, [this] { reject(); });
  }
}

void exppack::show_list() {
  auto& u = *ui_;
  // The bill's kind and series are billmst's text, the year the program's.
  area& bm = data::open(s_, "billmst");
  u.line1->setText(
      "Inv.No. " + platform::shown(base::alltrim(bill_.kind), bm) +
      platform::shown(base::alltrim(bill_.series), bm) + QString::number(bill_.num) + "/" +
      platform::shown(base::alltrim(ctx().year.org_fy), platform::program_codepage()) + "  Date " +
      (bill_.day.empty() ? QString() : QString::fromStdString(bill_.day.dmy())));
  area& am = data::open(s_, "actmst");
  u.line2->setText(platform::shown(trimmed(am, "am_name"), am));
  u.line3->setText(platform::shown(trimmed(am, "am_add1") + " " + trimmed(am, "am_add2"), am));
  u.line4->setText(platform::shown(trimmed(am, "am_town") + " " + trimmed(am, "am_state"), am));
  // Fills tmppack from the stored rows, so the adapter is reloaded and the sums are taken after
  // it. save() comes back here to show what was stored.
  load_pack(s_, bill_);
  rows_->reload();
  totals();
  set_mode(false);
  s_.select("billmst");
}

void exppack::totals() {
  const pack_totals t = pack_sums(s_);
  ui_->totqty->setText(QString::fromStdString(t.qty.str(3)));
  ui_->totnet->setText(QString::fromStdString(t.net.str(2)));
  ui_->totgrs->setText(QString::fromStdString(t.gross.str(2)));
}

// Switches between viewing and editing. The grid and Save work only while editing; changing,
// deleting and printing only outside it. Printing also needs packprn to be registered.
void exppack::set_mode(bool editing) {
  auto& u = *ui_;
  u.grid->setEnabled(editing);
  u.addmod->setEnabled(!editing);
  u.del->setEnabled(!editing);
  u.print->setEnabled(!editing && prog().forms().has(names::packprn));
  u.save->setEnabled(editing);
  u.close->setEnabled(true);
}

void exppack::edit() {
  area& tmp = s_.select("tmppack");
  // An empty list gets a blank row first, as the cursor is set on row 0 below.
  if (tmp.reccount() == 0) {
    tmp.append_blank();
    rows_->reload();
  }
  set_mode(true);
  ui_->grid->setFocus();
  ui_->grid->setCurrentIndex(rows_->index(0, 1));
}

void exppack::save() {
  save_pack(s_, bill_);
  show_list();
}

void exppack::remove() {
  if (msg().ask("Are you Sure To delete ")) delete_pack(s_, bill_);
  accept();
}

void exppack::batch_of(int row) {
  // Moves tmppack to the grid's row, which the dialog then picks up as the current one. The reload
  // afterwards shows what the dialog stored.
  if (!rows_->go(row) || !prog().forms().has(names::expbatch)) return;
  prog().forms().open(names::expbatch, this);
  rows_->reload();
}

void exppack::import_lines() {
  import_pack(s_);
  rows_->reload();
  if (rows_->row_total() > 0) ui_->grid->setCurrentIndex(rows_->index(0, 1));
}

// --- expbatch

expbatch::expbatch(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ui_(std::make_unique<Ui::expbatch>()), bill_(pack_bill_of(s)) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  area& tmp = s_.select("tmppack");
  if (!tmp.eof()) {
    row_ = tmp.recno();
    // Counts the rows before the current one in the area's order, so the third row gives position_
    // 2. The walk moves the area, hence the return to row_. With no current row, row_ stays 0 and
    // nothing is stored later.
    for (tmp.go_top(); !tmp.eof() && tmp.recno() != row_; tmp.skip()) ++position_;
    tmp.go(row_);
  }
  u.batchno->setMaxLength(tmp.layout().width("id_batch"));
  if (row_) u.batchno->setText(platform::shown(base::rtrim(text_of(tmp, "id_batch")), tmp));
  platform::upper_as_typed(u.batchno);
  for (QLineEdit* e : {u.mfgdt, u.expdt}) platform::make_date_box(e);
  u.mfgdt->setText(date_text(tmp, "id_mfgdt"));
  u.expdt->setText(date_text(tmp, "id_expdt"));
  field(u.batchno, {.valid =
                        [this](Qt::Key) {
                          batch_left();
                          return true;
                        },
                    .skip_valid_on_escape = true});
  // Leaving the expiry date, the last field, stores and closes just as the Close button does.
  field(u.expdt, {.valid =
                      [this](Qt::Key) {
                        store_close();
                        return true;
                      },
                  .skip_valid_on_escape = true});
  on_click(u.close, [this] { store_close(); });
  set_cancel(u.close);
  u.batchno->setFocus();
}

expbatch::~expbatch() = default;

void expbatch::batch_left() {
  auto& u = *ui_;
  // Only a lone "*" asks for the list; other text is taken as the batch itself.
  if (u.batchno->text().trimmed() != "*") return;
  area& t = dialogs::sold_batches(s_, pack_line_item(s_, bill_, position_));
  std::vector<platform::choice> rows;
  for (t.go_top(); !t.eof(); t.skip())
    rows.push_back({QString::fromStdString(dialogs::sold_batch_text(t))});
  s_.select("tmppack");
  if (rows.empty()) return;
  platform::choice_list list(prog(), "List of Batch           MFG.DATE            EXP.DATE ", rows,
                             0, this);
  if (auto i = list.choose()) {
    // The choice counts from 0 and records from 1, so the first line is record 1. This holds as
    // long as the list is built from the top in record order with no record left out.
    t.go(uint32_t(*i + 1));
    u.batchno->setText(platform::shown(base::alltrim(text_of(t, "id_batch")), t));
    u.mfgdt->setText(date_text(t, "id_mfgdt"));
    u.expdt->setText(date_text(t, "id_expdt"));
  }
  s_.select("tmppack");
}

void expbatch::store_close() {
  auto& u = *ui_;
  area& tmp = s_.select("tmppack");
  if (row_) {
    // Goes back to the row the dialog was opened on, wherever the area has moved since.
    tmp.go(row_);
    table::changes c = {
        {"id_batch", value(base::alltrim(platform::stored(u.batchno->text(), tmp)))}};
    // A box that yields no date is left out of the change, so the row keeps the date it had.
    if (auto d = typed_date(u.mfgdt)) c.emplace_back("id_mfgdt", value(*d));
    if (auto d = typed_date(u.expdt)) c.emplace_back("id_expdt", value(*d));
    tmp.replace(c);
  }
  accept();
}

// --- packprn

packprn::packprn(platform::program& prog, table::session& s, doc_outputs out, QWidget* parent)
    : form(prog, parent), s_(s), out_(std::move(out)), ui_(std::make_unique<Ui::packprn>()) {
  setModal(true);
  auto& u = *ui_;
  u.setupUi(this);
  u.copy->setText("1");
  on_click(u.print, [this] { output('P'); });
  on_click(u.screen, [this] { output('S'); });
  on_click(u.pdf, [this] { output('D'); });
  on_click(u.close, [this] { reject(); });
  set_cancel(u.close);
  u.copy->setFocus();
}

packprn::~packprn() = default;

void packprn::output(char how) {
  // Text that is not a number counts as 0, and then neither the printer nor the screen gets
  // anything. The PDF does not depend on the count.
  const int copies = ui_->copy->text().trimmed().toInt();
  // The area selected before is selected again, and tmppack keeps its row.
  area* before = s_.current_or_none();
  const std::string was = before ? before->alias() : std::string("billmst");
  area& tmp = data::open(s_, "tmppack");
  // Needed because run_layout() leaves its cursor on the first row.
  const table::place_kept kept(tmp);
  // Stays empty: the layout works from the rows of tmppack and the ORG_NAME that run_layout()
  // adds.
  layout_values v;
  auto document = [&] { return run_layout(ctx(), "expack", "expack1", tmp, v); };
  if (how == 'P' && out_.print && copies > 0) {
    // To the default printer, once for each copy.
    platform::report_document doc = document();
    // Three copies are the first document with two more runs appended, sent to the printer as one
    // document.
    for (int c = 1; c < copies; ++c) doc.append(document());
    out_.print(doc);
  } else if (how == 'S') {
    for (int c = 0; c < copies; ++c) out_.preview(document(), "expack");
  } else if (how == 'D') {
    const platform::report_document doc = document();
    const auto path = base::to_host("\\xlsfile\\Packlist.pdf");
    std::filesystem::create_directories(path.parent_path());
    out_.pdf(doc, path.string());
    out_.preview(doc, "expack");
  }
  // An area closed in the meantime is not selected. When nothing was selected before, billmst is
  // taken.
  if (s_.find(was)) s_.select(was);
}

}  // namespace vemo::gst::side
