/*
 * Runs the account list: a grid of accounts, a search box and a panel with the details of the
 * current account. The constructor reads the settings first, since they decide the tax column and
 * the search mode, then opens the list, builds the grid model on its rows and connects the
 * buttons. The panel reads the current row of the work area, while the grid reads cells by row
 * number. Actions that open another form refresh what is shown once that form returns.
 */
#include "common/forms/actlst.h"

#include <QBrush>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>

#include "base/text.h"
#include "common/actsearch.h"
#include "common/names.h"
#include "data/cursors.h"
#include "data/open.h"
#include "data/settings.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/label_button.h"
#include "platform/forms/table_text.h"
#include "table/query.h"
#include "ui_actlst.h"

namespace vemo::common {

using table::area;
using table::value;

// The grid's rows: the balance without sign (blank when zero) and its colour.
class actlst_model : public platform::area_rows {
 public:
  using area_rows::area_rows;

  // A cell value; null when the row can no longer be read (painting never throws).
  value safe(int row, const char* field) const {
    try {
      return value_at(row, field);
    } catch (const table::table_error&) {
      return {};
    }
  }

  QString text(int row, const QString& field) const override {
    if (field == "balance") {
      value v = safe(row, "am_clbal");
      // A row that cannot be read comes back from safe() as null, fails the type test and paints
      // blank like a zero balance.
      if (v.type() != value::kind::number || v.number().is_zero()) return {};
      return QString::fromStdString(base::abs(v.number()).str(2));
    }
    QString t = area_rows::text(row, field);
    return field == "am_bank" ? t.trimmed() : t;
  }

  // The balance is painted without its sign, so red marks the two cases picked out here: type 0602
  // above zero and type 1004 below zero. A balance of -50.00 on type 1004 shows as 50.00 in red;
  // the same balance on type 0602 stays in the normal colour. The type is trimmed first, so
  // padding in the column does not matter.
  bool warns(int row) const {
    value v = safe(row, "am_clbal");
    if (v.type() != value::kind::number) return false;
    value t = safe(row, "am_type");
    const std::string type =
        t.type() == value::kind::text ? base::alltrim(t.text()) : std::string();
    return (type == "0602" && v.number().sign() > 0) || (type == "1004" && v.number().sign() < 0);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (role == Qt::ForegroundRole && index.isValid()) {
      const QString f = column(index.column()).field;
      if ((f == "balance" || f == "am_cldc") && warns(index.row())) return QBrush(Qt::red);
      // An empty answer for this role lets the view use its default text colour.
      return {};
    }
    return area_rows::data(index, role);
  }
};

actlst::actlst(platform::program& prog, table::session& s, const std::string& start_text,
               QWidget* parent, std::function<bool(const table::area&)> only)
    : pick_form(prog, s,
                {.table = "actmst", .master = names::actadm, .refresh_without_master = false},
                parent),
      ui_(std::make_unique<Ui::actlst>()) {
  ui_->setupUi(this);
  sec_serv_ = data::setting(s, "setup", "sec_serv") == "Y";
  // An empty start date counts as before 1 April 2017. The flag picks GSTIN or TIN for both the
  // grid column and the panel line.
  gst_year_ = !ctx().year.org_fdt.empty() && ctx().year.org_fdt >= base::date(2017, 4, 1);
  s.select("actmst");

  ctx().doc.preop.assign(1, 'Y');  // not = "Y": a false -Wrestrict of GCC 12 at -O3
  // The search mode chosen last ("Randam Search" or "Sequential"), kept in stamp.
  if (const std::string kept = data::setting(s, "stamp", "srch_type"); !kept.empty())
    ctx().year.srch_type = kept;
  picklist_def def = actsearch(sec_serv_);
  // Without `only`, the definition keeps whatever filter actsearch() gave it; an empty function
  // must not be moved over it.
  if (only) def.base_filter = std::move(only);
  open_list(std::move(def), mode_of(ctx().year.srch_type), start_text);

  // sec_serv_ wins over the year. The heading in the column list repeats the same choice in the
  // same order, so the two must be changed together or a heading will stand over the wrong field.
  const char* fifth = sec_serv_ ? "am_faxno" : gst_year_ ? "am_gstin" : "am_tin";
  start(std::make_unique<actlst_model>(a_, rows()), ui_->list, ui_->search, ui_->master, ui_->exit,
        {{"", "select", false, 2},
         {"CODE", "am_code", false, 5},
         {"Short", "am_bank", false, 8},
         {"ACCOUNT NAME", "am_name", false, 40},
         {"TOWN", "am_town", false, 15},
         {sec_serv_   ? "Nick Name"
          : gst_year_ ? "GSTIN"
                      : "TIN",
          fifth, false, 15},
         {"BALANCE", "balance", false, 12},
         {"DC", "am_cldc", false, 3}},
        3);
  // Every column at its width, none scrolled off or cut, the grid's width
  // fixed whatever the detail panel beside it shows.
  QHeaderView* header = ui_->list->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::Fixed);
  header->setStretchLastSection(false);
  ui_->list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  ui_->list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  ui_->list->verticalHeader()->hide();
  // Sums the columns, the scroll bar, both frame edges and 4 spare pixels: with a header of 600, a
  // bar of 16 and a frame of 1, the width is 600 + 16 + 2 + 4 = 622. It must follow start(), which
  // is given the columns.
  ui_->list->setFixedWidth(header->length() +
                           ui_->list->style()->pixelMetric(QStyle::PM_ScrollBarExtent) +
                           2 * ui_->list->frameWidth() + 4);
  mode_buttons(ui_->random, ui_->sequential, "srch_type", ctx().year.srch_type);
  ui_->note->setToolTip("Click for add remarks to account");
  on_click(ui_->note, [this] {
    // The form is looked up at each click, and the panel is filled again afterwards so that a
    // changed note shows at once.
    if (this->prog().forms().has(names::notepad1)) this->prog().forms().open(names::notepad1, this);
    details();
  });
  ui_->ledger->setEnabled(prog.forms().has(names::actdet));
  on_click(ui_->ledger, [this] {
    if (a_.eof()) return;
    // The code is copied before the statement opens, because the current row of actmst may have
    // moved by the time it returns.
    const std::string code = column("am_code");
    suspend_and([&] {
      ctx().doc.actcd = code;
      data::create_actdet(s_);
      // Creating the cursor comes first and actmst is selected after it, so that actmst is the
      // selected area when the statement form starts.
      s_.select("actmst");
      this->prog().forms().open(names::actdet, this, {});
      // Whatever order or row the statement form left, this puts actmst back on the account it was
      // opened for.
      a_.set_order("act_code");
      table::lookup(a_, "act_code", value(code));
    });
  });
  const bool edit = prog.forms().has(names::editact);
  // Every panel line in this list is a button that opens the same edit form; the credit limit line
  // is not among them.
  for (platform::label_button* b :
       {ui_->change, ui_->d_add1, ui_->d_add2, ui_->d_tax, ui_->d_natu, ui_->d_open, ui_->d_phone,
        ui_->d_mobile, ui_->d_email, ui_->d_pan, ui_->d_fax}) {
    b->setEnabled(edit);
    on_click(b, [this] {
      if (a_.eof()) return;
      this->prog().forms().open(names::editact, this);
      // The grid is refreshed after the form returns, whether or not anything was changed there.
      model_->refresh();
      follow();
    });
  }

  bind(QKeyCombination(Qt::Key_F6), [this] { open_master(); });
  bind(QKeyCombination(Qt::AltModifier, Qt::Key_A), [this] { sel_all(); });
  ready();
}

actlst::~actlst() = default;

std::string actlst::column(const char* name) const {
  // No current row, an unknown column and a value that is not text all give an empty string, so
  // callers may ask for columns that a table lacks.
  if (a_.eof() || a_.column(name) < 0) return {};
  value v = a_.get(name);
  return v.type() == value::kind::text ? base::alltrim(v.text()) : std::string();
}

void actlst::sel_all() {
  list_->mark_all();
  model_->refresh();
  follow();
}

void actlst::set_mode(bool random) { keep_mode(random, "srch_type", ctx().year.srch_type); }

// The cast holds because the constructor passes an actlst_model to start().
const actlst_model& actlst::model() const { return static_cast<const actlst_model&>(*model_); }

bool actlst::warns(int row) const { return model().warns(row); }

QString actlst::detail_text(int line) const {
  // The position in this list is the line number callers use, 0 to 9; the limit is 10 and the note
  // 11. Inserting a line here shifts the ones after it.
  const QList<QAbstractButton*> lines = {ui_->d_add1, ui_->d_add2,  ui_->d_tax,    ui_->d_natu,
                                         ui_->d_open, ui_->d_phone, ui_->d_mobile, ui_->d_email,
                                         ui_->d_pan,  ui_->d_fax};
  if (line >= 0 && line < lines.size()) return lines[line]->text();
  if (line == 10) return ui_->d_limit->text();
  if (line == 11)
    return ui_->note->isVisible() || !ui_->note->isHidden() ? ui_->note->text() : QString();
  return {};
}

void actlst::details() {
  // The lines are buttons: an "&" of the account's text is shown, not an access key.
  auto shown = [this](const std::string& bytes) {
    return platform::shown(bytes, a_).replace('&', QStringLiteral("&&"));
  };
  // Gives the amount without sign, two decimals, padded on the left to 12 characters: -1500
  // becomes "1500.00" after five blanks. A missing row, column or number gives an empty string,
  // leaving just the label on the line.
  auto amount = [this](const char* name) {
    if (a_.eof() || a_.column(name) < 0) return std::string();
    value v = a_.get(name);
    if (v.type() != value::kind::number) return std::string();
    return base::padl(base::abs(v.number()).str(2), 12);
  };
  const bool gst = gst_year_;
  ui_->d_add1->setText(shown(column("am_add1")));
  ui_->d_add2->setText(shown(column("am_add2")));
  ui_->d_tax->setText(shown(gst ? "GSTIN: " + column("am_gstin") : "TIN: " + column("am_tin")));
  ui_->d_natu->setText(shown(column("am_natu")));
  ui_->d_open->setText(shown("Opening: " + amount("am_obal") + " " + column("am_dc")));
  ui_->d_phone->setText(shown("Phone : " + column("am_ph_no")));
  ui_->d_mobile->setText(shown("Mobile: " + column("am_mobile")));
  ui_->d_email->setText(shown("E-mail: " + column("am_email")));
  ui_->d_pan->setText(shown("PAN   : " + column("am_pan")));
  ui_->d_fax->setText(shown(column("am_faxno")));
  // Only a label and a number go in here, so there is no "&" to double.
  ui_->d_limit->setText(platform::shown("Cr.Limit: " + amount("am_crlimit"), a_));
  bool note = false;
  if (!a_.eof() && a_.column("notepad") >= 0) {
    value v = a_.get("notepad");
    // A note of blanks alone counts as none and keeps the button hidden.
    note = v.type() == value::kind::text && !base::alltrim(v.text()).empty();
  }
  ui_->note->setHidden(!note);
  ui_->note->setEnabled(prog().forms().has(names::notepad1));
}

}  // namespace vemo::common
