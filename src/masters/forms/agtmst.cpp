#include "masters/forms/agtmst.h"

#include <QPushButton>

#include "base/failure.h"
#include "base/text.h"
#include "common/names.h"
#include "data/open.h"
#include "data/settings.h"
#include "masters/agents.h"
#include "masters/forms/account_pick.h"
#include "masters/forms/browse.h"
#include "masters/names.h"
#include "platform/forms/area_rows.h"
#include "platform/forms/table_text.h"
#include "ui_agtmst.h"

namespace vemo::masters {

using base::alltrim;
using platform::field_kind;
using table::value;

namespace {

using names::agtlist, names::qmclist;

table::area& agents_table(table::session& s) {
  data::open(s, "printset");
  data::open(s, "actmst");
  table::area& a = data::open(s, "agtmst");
  a.clear_filter();
  return a;
}

std::string typed(const QLineEdit* e) { return alltrim(e->text().toStdString()); }

// The read-only view of the sales bill headers, on the bill found.
class bill_view : public platform::form {
 public:
  bill_view(platform::program& prog, table::area& bills, uint32_t at, QWidget* parent)
      : form(prog, parent) {
    setModal(true);
    setWindowTitle("billmst");
    auto* g = new platform::grid(this);
    rows_ = new platform::area_rows(bills, this);
    std::vector<platform::grid_column> cols;
    for (const char* c : {"im_vr", "im_num", "im_date", "im_acode", "im_agcode"})
      if (bills.column(c) >= 0) cols.push_back({QString(c).toUpper(), c, false, 10, {}});
    g->bind(rows_, cols);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->resize(640, 360);
    resize(660, 380);
    const int row = rows_->row_of(at);
    if (row >= 0) g->setCurrentIndex(rows_->index(row, 0));
    g->setFocus();
    bind(QKeyCombination(Qt::Key_Escape), [this] { reject(); });
  }

 private:
  platform::area_rows* rows_;
};

}  // namespace

agtmst::agtmst(platform::program& prog, table::session& s, QWidget* parent)
    : form(prog, parent), s_(s), ag_(agents_table(s)), ui_(std::make_unique<Ui::agtmst>()) {
  ui_->setupUi(this);
  setModal(true);
  auto& u = *ui_;
  fields_ = platform::binder({{u.code, "agt_code", field_kind::text, platform::viewing},
                              {u.name, "agt_name", field_kind::upper},
                              {u.ad1, "agt_ad1", field_kind::upper},
                              {u.station, "station", field_kind::upper},
                              {u.phone, "agt_phone", field_kind::upper},
                              {u.opbal, "op_bal", field_kind::number},
                              {u.crdb, "cr_db", field_kind::upper},
                              {u.intt, "agt_intt", field_kind::number},
                              {u.acpost, "agt_acpost", field_kind::upper},
                              {u.regno, "qmc_regno", field_kind::upper},
                              {u.rank, "qmc_rank", field_kind::upper},
                              {u.org, "qmc_org", field_kind::upper},
                              {u.sr, "qmc_sr", field_kind::upper},
                              {u.limit, "qmc_limit", field_kind::number}});
  member_ = data::setting(s_, "printset", "qmc") == "Y";
  u.heading->setText(member_ ? "QMC MASTER " : "Agent Master");
  u.member->setVisible(member_);
  field(u.name,
        {.valid = [this](Qt::Key k) { return name_left(k); }, .skip_valid_on_escape = true});
  field(u.crdb, {.valid = [this](Qt::Key k) { return crdb_left(k); }});
  field(u.sr, {.valid = [this](Qt::Key k) { return sr_left(k); }, .skip_valid_on_escape = true});
  field(u.acpost, {.valid = [this](Qt::Key k) { return acpost_left(k), true; },
                   .skip_valid_on_escape = true});
  on_click(u.add, [this] { add(); });
  on_click(u.modify, [this] { modify(); });
  on_click(u.del, [this] { remove(); });
  on_click(u.next, [this] { next(); });
  on_click(u.prior, [this] { prior(); });
  on_click(u.save, [this] { save(); });
  on_click(u.cancel, [this] { cancel(); });
  on_click(u.exit, [this] { reject(); });
  header_ = record_header({u.add, u.modify, u.del, u.next, u.prior}, u.exit, u.save, u.cancel);
  link(u.list, member_ ? qmclist : agtlist);
  link(u.linkparty, names::agtlink);
  show_agent();
}

agtmst::~agtmst() = default;

void agtmst::show_agent(bool with_account) {
  auto& u = *ui_;
  fields_.fill(ag_);
  u.acname->clear();
  const std::string acpost = typed(u.acpost);
  if (with_account && !acpost.empty()) {
    table::area& act = data::open(s_, "actmst");
    data::set_order(act, "act_code");
    if (act.seek(value(base::padr(acpost, 4))))
      u.acname->setText(platform::shown(base::rtrim(act.get("am_name").text()), act));
  }
  edit_mode(false);
}

void agtmst::edit_mode(bool on) {
  auto& u = *ui_;
  editing_ = on;
  fields_.enable(on ? (agtchoice_ == 1 ? platform::adding : platform::modifying)
                    : platform::viewing);
  header_.show(*this, !on);
  set_cancel(u.exit);  // Esc does nothing while editing: Exit is off then
  u.list->setEnabled(!on && prog().forms().has(member_ ? qmclist.text : agtlist.text));
  (on ? static_cast<QWidget*>(u.name) : u.add)->setFocus();
}

void agtmst::add() {
  const std::optional<std::string> code = next_agent_code(ag_);
  if (!code) {
    msg().box(agent_codes_full, "", runtime::buttons::ok);
    return;
  }
  agtchoice_ = 1;
  ui_->code->setText(QString::fromStdString(*code));
  ui_->acname->clear();
  edit_mode(true);
}

void agtmst::pick(const std::string& start) {
  data::set_order(ag_, "agt_name");
  if (prog().forms().has(common::names::agentlst))
    prog().forms().open(common::names::agentlst, this, start);
}

void agtmst::modify() {
  agtchoice_ = 2;
  pick("");
  if (ag_.eof()) return show_agent();
  show_agent(false);
  edit_mode(true);
}

void agtmst::save() {
  if (!editing_) return;
  table::row row;
  fields_.gather(row, platform::codepage_of(ag_));
  table::changes c;
  for (auto& [col, v] : row)
    if (ag_.column(col) >= 0 && base::upper(col) != "AGT_CODE") c.push_back({col, v});
  const bool adding = agtchoice_ == 1;
  const std::string shown = typed(ui_->code);
  if (!adding) c.push_back({"agt_code", value(base::padr(shown, 4))});
  const std::string code = save_agent(ag_, c, adding);
  if (adding && code != shown) msg().box(agent_code_changed + code, "", runtime::buttons::ok);
  agtchoice_ = 1;
  show_agent();
}

void agtmst::cancel() {
  agtchoice_ = 1;
  show_agent();
}

void agtmst::next() {
  step(ag_, 1);
  show_agent();
}

void agtmst::prior() {
  step(ag_, -1);
  show_agent();
}

void agtmst::remove() {
  pick(ag_.eof() ? std::string() : base::rtrim(ag_.get("agt_name").text()));
  if (ag_.eof()) return show_agent();
  show_agent();
  if (!msg().ask("Are You Sure To Delete", "", runtime::choice::no)) return;
  const std::string code = base::rtrim(ag_.get("agt_code").text());
  if (const uint32_t bill = bill_of_agent(s_, code)) {
    bill_view v(prog(), *s_.find("billmst"), bill, this);
    v.launch();
    msg().alert(agent_used_on_bill, "");
    return show_agent();
  }
  ag_.delete_row();
  ag_.skip();
  if (ag_.eof()) ag_.go_bottom();
  show_agent();
}

bool agtmst::name_left(Qt::Key) {
  if (!editing_ || !typed(ui_->name).empty()) return true;
  msg().box("Enter Agent Name", "", runtime::buttons::ok);
  return false;
}

bool agtmst::crdb_left(Qt::Key) {
  if (!editing_) return true;
  const base::decimal op = base::decimal::val(typed(ui_->opbal));
  if (op.is_zero()) {
    ui_->crdb->clear();
    return true;
  }
  const std::string side = typed(ui_->crdb);
  if (side == "C" || side == "D") return true;
  msg().box("C-Credit D-Debit", "", runtime::buttons::ok);
  return false;
}

bool agtmst::sr_left(Qt::Key) {
  const std::string v = typed(ui_->sr);
  if (!editing_ || v.empty() || v == "S" || v == "R" || v == "X") return true;
  msg().box("S-In Service R-Retired or X-Exit", "", runtime::buttons::ok);
  return false;
}

void agtmst::acpost_left(Qt::Key) {
  if (!editing_) return;
  const std::string text = typed(ui_->acpost);
  if (text.empty()) {
    ui_->acname->clear();
    return;
  }
  const std::string code = base::upper(base::padr(text, 4));
  table::area& act = data::open(s_, "actmst");
  data::set_order(act, "act_code");
  std::optional<std::pair<std::string, std::string>> a;
  if (act.seek(value(code)) && act.get("am_code").text() == code)
    a = std::make_pair(base::rtrim(act.get("am_code").text()),
                       base::rtrim(act.get("am_name").text()));
  else
    a = pick_account(prog(), s_, this, text, true);
  if (!a) return;
  ui_->acpost->setText(QString::fromStdString(a->first));
  ui_->acname->setText(platform::shown(a->second, act));
}

}  // namespace vemo::masters
