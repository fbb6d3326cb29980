/*
 * Fills columns of the open year's tables from data already stored there, and in a few routines
 * also adds or retypes a column. A routine usually opens one table under its own name, walks its
 * rows and closes it; what a second table must supply is first gathered into local variables or
 * maps and carried into the next opening. Nothing is remembered between calls, so a repeated run
 * decides afresh from the tables alone. Several routines overwrite their target without looking at
 * it, which makes the moment they are run part of their correctness.
 */
#include "data/schema/level_fills.h"

#include <cctype>
#include <optional>
#include <string>
#include <unordered_map>

#include "base/text.h"
#include "data/account_code.h"
#include "data/schema/catalogue.h"
#include "data/schema/chkpno.h"
#include "table/alter.h"
#include "table/file.h"

namespace vemo::data {

using base::decimal;
using table::area;
using table::trimmed;
using table::value;

namespace {

// Opens a table shared under its own name, runs body, closes it.
template <class F>
void with(upgrade& u, const char* table, F body, bool exclusive = false) {
  // Closing everything first also drops what an earlier body left open by throwing, since the
  // closing call below is then skipped. Both calls close the whole session, so a body must not
  // nest another with() or keep the area reference after it returns.
  u.s.close_all();
  auto& a = u.s.use(table, table, exclusive);
  body(a);
  u.s.close_all();
}

// Rows may share a code. A search by name accepts any spelling, but place_of_supply turns a code
// into the first name listed, so the preferred spelling has to stand first: "21" yields ODISHA,
// not ORISSA.
struct state {
  const char* code;
  const char* name;
};

// GST state codes with the names (and older spellings) parties are found under.
const state states[] = {
    {"01", "JAMMU & KASHMIR"},     {"01", "JAMMU AND KASHMIR"},  {"02", "HIMACHAL PRADESH"},
    {"03", "PUNJAB"},              {"04", "CHANDIGARH"},         {"05", "UTTARAKHAND"},
    {"05", "UTTARANCHAL"},         {"06", "HARYANA"},            {"07", "DELHI"},
    {"07", "NEW DELHI"},           {"08", "RAJASTHAN"},          {"09", "UTTAR PRADESH"},
    {"10", "BIHAR"},               {"11", "SIKKIM"},             {"12", "ARUNACHAL PRADESH"},
    {"13", "NAGALAND"},            {"14", "MANIPUR"},            {"15", "MIZORAM"},
    {"16", "TRIPURA"},             {"17", "MEGHALAYA"},          {"18", "ASSAM"},
    {"19", "WEST BENGAL"},         {"20", "JHARKHAND"},          {"21", "ODISHA"},
    {"21", "ORISSA"},              {"22", "CHHATTISGARH"},       {"22", "CHATTISGARH"},
    {"23", "MADHYA PRADESH"},      {"24", "GUJARAT"},            {"25", "DAMAN & DIU"},
    {"25", "DAMAN AND DIU"},       {"26", "DADRA & NAGAR HAVELI"}, {"26", "DADRA AND NAGAR HAVELI"},
    {"27", "MAHARASHTRA"},         {"29", "KARNATAKA"},          {"30", "GOA"},
    {"31", "LAKSHADWEEP"},         {"32", "KERALA"},             {"33", "TAMIL NADU"},
    {"34", "PUDUCHERRY"},          {"34", "PONDICHERRY"},        {"35", "ANDAMAN & NICOBAR ISLANDS"},
    {"35", "ANDAMAN AND NICOBAR ISLANDS"}, {"36", "TELANGANA"},  {"37", "ANDHRA PRADESH"},
    {"38", "LADAKH"},              {"97", "OTHER TERRITORY"},    {"99", "OTHER COUNTRIES"},
};

}  // namespace

std::string party_state_code(std::string_view gstin, std::string_view state_name) {
  std::string g = base::alltrim(gstin);
  // The digits win over the state name, even when the two disagree. The casts are needed because
  // isdigit is undefined for negative char values.
  if (g.size() >= 2 && std::isdigit(static_cast<unsigned char>(g[0])) &&
      std::isdigit(static_cast<unsigned char>(g[1])))
    return g.substr(0, 2);
  // Only outer blanks and letter case are forgiven: " Tamil Nadu " gives "33", while a spelling
  // not in the list falls through to the empty result.
  std::string name = base::upper(base::alltrim(state_name));
  for (const auto& s : states)
    if (name == s.name) return s.code;
  return {};
}

void bag_count(upgrade& u) {
  // A folder without the older column has nothing to carry over, and reading id_bag there must be
  // avoided.
  if (width_of(u.s, "billdata", "id_bag") == 0) return;
  with(u, "billdata", [](area& a) {
    a.scan([](area& r) {
      value bag = r.get("id_bag");
      if (bag.number() > decimal(0)) r.replace("id_bags", bag);
    });
  });
}

void placeholder_item(upgrade& u) {
  with(u, "items", [](area& a) {
    bool found = false;
    a.scan([&](area& r) {
      std::string desc = base::alltrim(r.get("item_desc").text());
      if (!desc.empty() && desc[0] == 'a') found = true;
    });
    if (found) return;
    // The code is obtained before the append, so running out of codes leaves no half-filled item
    // behind.
    std::optional<std::string> code = propose_code(a, "", "item_code");
    if (!code) throw table::table_error("No item code is left for the item a.<<CREATE NEW ITEMS>>");
    a.append({{"item_code", *code}, {"item_desc", "a.<<CREATE NEW ITEMS>>"}});
  });
}

void balance_side(upgrade& u) {
  with(u, "actmst", [](area& a) {
    a.scan([](area& r) {
      const decimal bal = r.get("am_clbal").number();
      // A zero balance is passed over and the row keeps the side it has; -250 gives CR and 250
      // gives DR.
      if (bal != decimal(0)) r.replace("am_cldc", bal < decimal(0) ? "CR" : "DR");
    });
  });
}

void packing_change(upgrade& u) {
  u.s.close_all();
  auto path = u.s.locate("items");
  if (!path) throw table::table_error("Table items not found");
  auto t = table::open_table_file(table::disk(), *path, true);
  const int i = t->layout().find("item_pack");
  if (i < 0) return;
  const table::field f = t->layout()[static_cast<size_t>(i)];
  // This makes a repeat harmless: once the column has been changed, the text branch below can no
  // longer copy numbers into item_unit. After a stop between the copy and the change, the column
  // is still text and the copy is simply made again.
  if (f.type == 'N' && f.len == 10) return;
  if (f.type == 'C') {
    // The older item_pack held the unit.
    t.reset();
    // The text has to be moved out before the column turns numeric. The direct opening is released
    // first because this one wants the same file exclusively, and the file is then opened again
    // for the change.
    with(
        u, "items", [](area& a) { a.scan([](area& r) { r.replace("item_unit", r.get("item_pack")); }); },
        true);
    t = table::open_table_file(table::disk(), *path, true);
  }
  table::change_column(*t, "item_pack", 'N', 10, 3);
}

void service_export(upgrade& u) {
  bool service = false, exported = false;
  with(u, "billmst", [&](area& a) {
    a.scan([&](area& r) {
      std::string vr = r.text("im_vr", trimmed::right);
      service = service || vr == "S";
      exported = exported || vr == "E";
    });
  });
  with(u, "printset", [&](area& a) {
    a.go_top();
    if (!a.eof()) a.replace("service", service ? "Y" : "N");
  });
  // The value is written only along with the new column, so an existing export setting survives,
  // whereas service is set on each run.
  if (width_of(u.s, "printset", "export") == 0)
    add_column(u.s, "printset", {"export", 'C', 1}, value(exported ? "Y" : "N"));
}

void agent_carry_over(upgrade& u) {
  bool kostel = false;
  // The setting is read only where its column exists; a missing column or an empty printset counts
  // as not "Y".
  if (width_of(u.s, "printset", "kostel") != 0)
    with(u, "printset", [&](area& a) {
      a.go_top();
      kostel = !a.eof() && a.text("kostel", trimmed::right) == "Y";
    });
  if (!kostel || width_of(u.s, "billmst", "im_agt") == 0) return;
  with(u, "billmst", [](area& a) {
    a.scan([](area& r) {
      std::string agent = r.text("im_agt", trimmed::right);
      if (!agent.empty()) r.replace("im_agcode", agent);
    });
  });
}

void purchase_numbers(upgrade& u) { chkpno(u.s); }

void purchase_bill_dates(upgrade& u) {
  // Replaces im_pbdt on every row whatever it holds, so a run after bill dates have been entered
  // would lose them.
  with(u, "purmst", [](area& a) { a.scan([](area& r) { r.replace("im_pbdt", r.get("im_date")); }); });
}

void reverse_charge_mark(upgrade& u) {
  with(u, "actmst", [](area& a) {
    a.scan([](area& r) {
      if (!r.text("am_gstin", trimmed::right).empty()) r.replace("gst_rc", "R");
    });
  });
}

void eway_copy_names(upgrade& u) {
  with(u, "printset", [](area& a) {
    a.go_top();
    if (a.eof()) return;
    a.replace({{"eway", "N"},
               {"fst_copy", "ORIGINAL FOR RECIPIENT"},
               {"snd_copy", "DUPLICATE FOR TRANSPORTER"},
               {"trd_copy", "TRIPLICATE FOR SUPPLIER."}});
  });
}

void discount_column_off(upgrade& u) {
  with(u, "printset", [](area& a) {
    a.go_top();
    // A printset without a row, or without this column, is left as it is.
    if (!a.eof() && a.column("col_disc") >= 0) a.replace("col_disc", "N");
  });
}

void place_of_supply(upgrade& u) {
  struct party {
    std::string gstin, state;
  };
  // Keyed by the right-trimmed account code, the same form the bills are looked up with below.
  // Collecting the parties first lets actmst be closed before billmst is opened.
  std::unordered_map<std::string, party> parties;
  const bool has_gstin = width_of(u.s, "actmst", "am_gstin") != 0;
  with(u, "actmst", [&](area& a) {
    a.scan([&](area& r) {
      // The first account of a code answers, as a seek on act_code would.
      parties.emplace(r.text("am_code", trimmed::right),
                      party{has_gstin ? r.text("am_gstin", trimmed::right) : "",
                            base::alltrim(r.get("am_state").text())});
    });
  });
  with(u, "billmst", [&](area& a) {
    a.scan([&](area& r) {
      std::string code = r.text("im_ccode", trimmed::right);
      if (code == "0001") return;
      auto it = parties.find(code);
      if (it == parties.end()) return;
      std::string sc = party_state_code(it->second.gstin, it->second.state);
      if (sc.empty()) return;
      // The account's own spelling is kept: a GSTIN starting "27" with state "Maharashtra" gives
      // "27-Maharashtra". Only a blank state takes the listed name, giving "27-MAHARASHTRA".
      std::string name = it->second.state;
      if (name.empty())
        for (const auto& st : states)
          if (sc == st.code) {
            name = st.name;
            break;
          }
      r.replace("im_pos", sc + "-" + name);
    });
  });
}

namespace {

void bill_numbers(upgrade& u, const char* table, const char* series, const char* number, const char* target) {
  with(u, table, [&](area& a) {
    a.scan([&](area& r) {
      // The number is written without padding: series "A " and number 125 give "A125", and a blank
      // series gives "125".
      std::string bno = base::alltrim(r.get(series).text()) + std::to_string(r.get(number).number().to_ll());
      r.replace(target, bno);
    });
  });
}

}  // namespace

void purchase_bill_numbers(upgrade& u) { bill_numbers(u, "purmst", "im_psr", "im_num", "im_bno"); }

void purchase_line_bill_numbers(upgrade& u) { bill_numbers(u, "purdata", "id_psr", "id_num", "id_bno"); }

void supplier_purchase_type(upgrade& u) {
  std::unordered_map<std::string, std::string> last;
  with(u, "purmst", [&](area& a) {
    a.scan([&](area& r) {
      std::string code = r.text("im_ccode", trimmed::right);
      // Later rows overwrite earlier ones, so a supplier with types X and then Y ends with Y.
      if (code != "0001") last[code] = r.get("im_sltype").text();
    });
  });
  if (last.empty()) return;
  with(u, "actmst", [&](area& a) {
    a.scan([&](area& r) {
      auto it = last.find(r.text("am_code", trimmed::right));
      if (it == last.end()) return;
      r.replace("pltype", it->second);
      last.erase(it);  // the first account of a code only
    });
  });
}

void sale_type_prefix(upgrade& u) {
  std::string prefix;
  with(u, "printset", [&](area& a) {
    a.go_top();
    if (!a.eof() && a.column("in_prefix") >= 0) prefix = a.text("in_prefix", trimmed::right);
  });
  // An empty prefix must not wipe the values the sale types already have.
  if (prefix.empty()) return;
  with(u, "invsetup", [&](area& a) { a.scan([&](area& r) { r.replace("predet", prefix); }); });
}

namespace {

void copy_column(upgrade& u, const char* table, const char* from, const char* to) {
  with(u, table, [&](area& a) { a.scan([&](area& r) { r.replace(to, r.get(from)); }); });
}

void fill_search_key(upgrade& u, const char* table, const char* from, const char* to) {
  // The key depends on the source text alone, so running this again rebuilds the same keys.
  with(u, table, [&](area& a) { a.scan([&](area& r) { r.replace(to, search_key(r.get(from).text())); }); });
}

}  // namespace

void audit_document_dates(upgrade& u) { copy_column(u, "audit", "ent_dt", "doc_dt"); }

void account_search_keys(upgrade& u) { fill_search_key(u, "actmst", "am_name", "am_ptynew"); }
void item_search_keys(upgrade& u) { fill_search_key(u, "items", "item_desc", "desc_new"); }

namespace {

std::string next_account_code(upgrade& u) {
  u.s.close_all();
  // The prefix is fetched before actmst is opened. Nothing is appended here, so the caller has to
  // store the account before it asks for another code.
  const std::string prefix = act_alpha(u.s);
  auto code = propose_code(u.s.use("actmst", "actmst"), prefix);
  u.s.close_all();
  if (!code) throw table::table_error(codes_exhausted);
  return *code;
}

}  // namespace

void gst_tds_accounts(upgrade& u) {
  const std::pair<const char*, const char*> accounts[] = {
      {"tdssgst", "SGST-TDS PAYABLE"}, {"tdscgst", "CGST-TDS PAYABLE"}, {"tdsigst", "IGST-TDS PAYABLE"}};
  // Each account is completed before the next one starts, so the next proposal sees the code just
  // used.
  for (const auto& [col, name] : accounts) {
    u.s.close_all();
    if (width_of(u.s, "setup2", col) == 0)
      add_column(u.s, "setup2", {col, 'C', 4}, value(next_account_code(u)), fill::every_row);
    std::string code;
    with(u, "setup2", [&](area& a) {
      // Reads the code back from setup2 instead of keeping the proposed one. If an earlier run
      // stopped after adding the column, its code is found here and the missing account is still
      // appended under it.
      a.go_top();
      if (!a.eof()) code = a.text(col, trimmed::right);
    });
    if (code.empty()) continue;
    with(u, "actmst", [&](area& a) {
      if (a.locate([&](const area& r) { return r.text("am_code", trimmed::right) == code; }))
        return;
      a.append({{"am_code", code}, {"am_name", name}, {"am_type", "0603"}, {"am_natu", "Sundry Payables"},
                {"am_sbar", 11}});
    });
  }
}

// Takes whatever sgst holds at that moment, so osgst is the earlier rate only if this runs before
// new rates are entered. The same holds for the three copies below.
void previous_sgst(upgrade& u) { copy_column(u, "items", "sgst", "osgst"); }
void previous_cgst(upgrade& u) { copy_column(u, "items", "cgst", "ocgst"); }
void previous_igst(upgrade& u) { copy_column(u, "items", "igst", "oigst"); }
void previous_adl_tax(upgrade& u) { copy_column(u, "items", "adl_tax", "oadl_tax"); }

}  // namespace vemo::data
