#include "output/notices/sms.h"

#include "base/text.h"
#include "data/balance.h"
#include "data/open.h"
#include "data/settings.h"

namespace vemo::output::notices {

namespace {

using base::alltrim;
using table::value;

std::string number_text(const table::area& a, const char* col, int dec) {
  if (a.column(col) < 0) return {};
  const value v = a.get(col);
  return v.type() == value::kind::number ? v.number().str(dec) : alltrim(v.text());
}
std::string date_text(const table::area& a, const char* col) {
  if (a.column(col) < 0) return {};
  const value v = a.get(col);
  return v.type() == value::kind::date ? v.day().dmy() : std::string();
}

// Finds `code` in the area's `key` column, keeping the area's row when absent.
bool find(table::area& a, const char* key, const std::string& code) {
  const std::string k = alltrim(code);
  return !k.empty() &&
         a.locate([&](const table::area& r) { return alltrim(r.get(key).text()) == k; });
}

struct party {
  std::string mobile, name, town;
};
party party_of(table::session& s, const std::string& code) {
  party p;
  table::area& act = data::open(s, "actmst");
  const bool was_eof = act.eof();
  const uint32_t at = act.recno();
  if (find(act, "am_code", code))
    p = {act.text("am_mobile"), act.text("am_name"), act.text("am_town")};
  if (!was_eof) act.go(at);  // the caller's account row stays current
  return p;
}
std::string agent_phone(table::session& s, const std::string& code) {
  table::area* agt = data::open_if_exists(s, "agtmst");
  return agt && find(*agt, "agt_code", code) ? agt->text("agt_phone") : std::string();
}

std::string recipients(const std::string& mobile, const std::string& agent,
                       const sms_settings& set) {
  std::string out = mobile;
  auto add = [&](const std::string& n) {
    if (n.empty()) return;
    if (!out.empty()) out.push_back(',');
    out += n;
  };
  if (set.agent) add(agent);
  add(alltrim(set.others));
  return out;
}

std::string with_note(std::string text, const sms_settings& set) {
  if (!set.note.empty()) text += " " + set.note;
  return text;
}

}  // namespace

sms_settings read_sms(table::session& s, const platform::credentials& cred) {
  sms_settings v;
  table::area* st = data::open_if_exists(s, "setup");
  if (!st || st->column("smsuser") < 0) return v;
  st->go_top();
  if (st->eof()) return v;
  auto yes = [&](const char* c) { return st->text(c) == "Y"; };
  v.user = st->text("smsuser");
  v.password = alltrim(cred.reveal(st->get("smspswd").text()));
  v.sender = st->text("smsid");
  v.note = st->text("smsrem");
  v.others = st->text("smsoth");
  v.autosms = yes("autosms");
  v.transport = yes("smstpt");
  v.balance = yes("smsbal");
  v.agent = yes("smsagt");
  return v;
}

void write_sms(table::session& s, const platform::credentials& cred, const sms_settings& v) {
  table::area& st = data::open(s, "setup");
  st.go_top();
  if (st.eof()) st.append_blank();
  auto yn = [](bool b) { return value(b ? "Y" : "N"); };
  table::changes c{
      {"smsuser", value(alltrim(v.user))}, {"smspswd", value(cred.protect(alltrim(v.password)))},
      {"smsid", value(alltrim(v.sender))}, {"smsrem", value(alltrim(v.note))},
      {"autosms", yn(v.autosms)},          {"smstpt", yn(v.transport)},
      {"smsbal", yn(v.balance)},           {"smsagt", yn(v.agent)}};
  if (st.column("smsoth") >= 0) c.push_back({"smsoth", value(v.others)});
  st.replace(c);
  st.flush();
}

base::decimal party_balance(table::session& s, const std::string& code) {
  if (!s.find("vou_trn") && !s.exists("vou_trn")) {
    table::area& act = data::open(s, "actmst");
    const bool was_eof = act.eof();
    const uint32_t at = act.recno();
    base::decimal bal;
    if (find(act, "am_code", code) && act.column("am_obal") >= 0) bal = act.get("am_obal").number();
    if (!was_eof) act.go(at);
    return bal;
  }
  return data::balance_to(s, alltrim(code), base::date(), data::closing_legs::counted);
}

std::optional<sms_draft> compose_sms(table::session& s, runtime::messages& msg,
                                     const platform::credentials& cred, const std::string& kind) {
  sms_draft d;
  const std::string k = alltrim(kind);
  if (k == "R") return d;
  const sms_settings set = read_sms(s, cred);
  if (k == "S" || k == "P" || k == "N") {
    table::area& doc = data::open(s, k == "S" ? "billmst" : k == "P" ? "purmst" : "prmst");
    const std::string code = doc.text("im_ccode");
    if (code == "0001") {
      msg.box(cash_refused, {}, runtime::buttons::ok);
      return std::nullopt;
    }
    const std::string number = number_text(doc, "im_num", 0);
    const std::string date = date_text(doc, "im_date");
    const std::string net = number_text(doc, "im_net_amt", 2);
    const std::string agent = agent_phone(s, doc.text("im_agcode"));
    const party p = party_of(s, code);
    d.mobile = recipients(p.mobile, agent, set);
    if (k == "P") {
      // The supplier's bill number (a GST purchase's im_num is 0).
      d.text = with_note("INV.NO. " + number_text(doc, "im_bno", 0) + " DT " + date + " of Rs. " +
                             net + " OF " + p.name + "," + p.town,
                         set);
      return d;
    }
    if (k == "N") {  // a note to or from a supplier: its own number
      d.text = with_note(
          "INV.NO. " + number + " DT " + date + " of Rs. " + net + " OF " + p.name + "," + p.town,
          set);
      return d;
    }
    d.template_id = data::setting(s, "setup2", "smst1");
    std::string t = "INV.NO. " + doc.text("im_vr") + number + " DT " + date + " of Rs. " + net +
                    " Generated to " + p.name + "," + p.town;
    if (set.transport) {
      const std::string tpt = doc.text("im_tpt"), gr = doc.text("im_grno"),
                        veh = doc.text("im_vehicle");
      if (!tpt.empty()) t += " Tpt: " + tpt;
      if (!gr.empty()) t += " GRNO. " + gr;
      if (!veh.empty()) t += " Veh: " + veh;
    }
    if (set.balance) {
      const base::decimal bal = party_balance(s, code);
      t += " your Lgr.Bal. " + base::padl(base::abs(bal).str(2), 12);
      if (bal.sign() < 0) t += " Cr";
      if (bal.sign() > 0) t += " Dr";
    }
    d.text = with_note(t, set);
    return d;
  }
  if (k == "B") {
    table::area& bag = data::open(s, "bagretn");
    const std::string bags = number_text(bag, "r_bag", 0), date = date_text(bag, "r_date");
    const std::string pcode = bag.text("r_pcode"), acode = bag.text("r_acode"),
                      icode = bag.text("r_icode");
    std::string item;
    if (table::area* it = data::open_if_exists(s, "items"); it && find(*it, "item_code", icode))
      item = it->text("item_desc");
    const party p = party_of(s, pcode);
    d.mobile = recipients(p.mobile, agent_phone(s, acode), set);
    d.text = with_note(
        bags + " BAGS RETURN ON DT " + date + " ITEM: " + item + " OF " + p.name + " " + p.town,
        set);
  }
  return d;
}

query sms_query(const sms_settings& account, const std::string& mobile,
                const std::string& template_id, const std::string& message) {
  return {{"username", alltrim(account.user)},  {"password", alltrim(account.password)},
          {"sender", alltrim(account.sender)},  {"sendto", "91" + alltrim(mobile)},
          {"templateID", alltrim(template_id)}, {"message", alltrim(message)}};
}

}  // namespace vemo::output::notices
