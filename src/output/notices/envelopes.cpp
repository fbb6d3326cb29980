#include "output/notices/envelopes.h"

#include <cstdlib>

#include "base/paths.h"
#include "base/text.h"
#include "data/open.h"
#include "platform/report_layout.h"

namespace vemo::output::notices {

namespace {

using base::alltrim;
using table::value;

void add(std::vector<std::string>& lines, const std::string& prefix, const std::string& v) {
  if (!v.empty()) lines.push_back(prefix + v);
}

}  // namespace

std::vector<std::string> recipient_lines(const table::area& act, bool correspondence, bool phones) {
  std::vector<std::string> ad;
  ad.push_back(alltrim(act.text("am_sub") + " " + act.text("am_name")));
  if (correspondence) {
    for (int i = 1; i <= 6; ++i) add(ad, "", act.text("cors_add" + std::to_string(i)));
    return ad;
  }
  for (const char* c : {"am_add1", "am_add2", "am_add3", "am_town"}) add(ad, "", act.text(c));
  add(ad, "Pin - ", act.text("am_pin"));
  const std::string town = act.text("am_town"), dist = act.text("am_dist");
  if (base::upper(dist) != base::upper(town)) add(ad, "", dist);
  add(ad, "", act.text("am_state"));
  if (phones) {
    add(ad, "Phone : ", act.text("am_ph_no"));
    add(ad, "Mobile: ", act.text("am_mobile"));
  }
  return ad;
}

std::vector<std::string> free_lines(const std::vector<std::string>& typed) {
  std::vector<std::string> ad;
  for (const auto& l : typed) add(ad, "", alltrim(l));
  return ad;
}

std::vector<std::string> sender_lines(const runtime::company_vars& org) {
  std::vector<std::string> ad1{alltrim(org.org_name)};
  for (const std::string* v : {&org.org_add1, &org.org_add2, &org.org_add3})
    add(ad1, "", alltrim(*v));
  add(ad1, "Pin - ", alltrim(org.org_pin));
  add(ad1, "", alltrim(org.org_state));
  add(ad1, "Phone : ", alltrim(org.org_ph1));
  add(ad1, "Mobile: ", alltrim(org.org_ph2));
  add(ad1, "E-mail: ", alltrim(org.org_ph3));
  return ad1;
}

std::optional<std::string> envelope_layout(const std::string& folder, bool large,
                                           bool custom_allowed) {
  if (custom_allowed)
    if (auto p = platform::find_layout(folder, "envelop1")) return p;
  return platform::find_layout(folder, large ? "envelop" : "envelop2");
}

std::vector<std::pair<std::string, std::string>> envelope_variables(
    const std::string& tophead, bool phones, bool self, const std::string& contper,
    const std::vector<std::string>& ad, const std::vector<std::string>& ad1) {
  std::vector<std::pair<std::string, std::string>> v{{"tophead", tophead},
                                                     {"frm", phones ? "Y" : "N"},
                                                     {"self", self ? "Y" : "N"},
                                                     {"contper", contper}};
  for (size_t i = 0; i < 10; ++i) {
    v.emplace_back("ad_" + std::to_string(i + 1), base::padr(i < ad.size() ? ad[i] : "", 60));
    v.emplace_back("ad1_" + std::to_string(i + 1),
                   base::padr(self && i < ad1.size() ? ad1[i] : "", 50));
  }
  return v;
}

letter_settings read_letter(table::session& s) {
  letter_settings l;
  if (table::area* st = data::open_if_exists(s, "setup")) {
    st->go_top();
    if (!st->eof()) {
      auto yes = [&](const char* c) { return st->text(c) == "Y"; };
      l.tin = yes("l_h_tin");
      l.phone = yes("l_h_ph");
      l.mobile = yes("l_h_mob");
      l.email = yes("l_h_em");
      l.web = yes("l_h_web");
      l.header = st->text("l_h_head");
      l.footer = st->text("l_h_foot");
    }
  }
  if (table::area* st = data::open_if_exists(s, "stamp")) {
    st->go_top();
    if (!st->eof()) {
      l.letter = st->column("letter") >= 0 ? base::rtrim(st->get("letter").text()) : "";
      const int style = std::atoi(st->text("style").c_str());
      l.style = style >= 1 && style <= 5 ? style : 0;
    }
  }
  return l;
}

void write_letter(table::session& s, const letter_settings& l) {
  table::area& st = data::open(s, "setup");
  st.go_top();
  if (st.eof()) st.append_blank();
  auto yn = [](bool b) { return value(b ? "Y" : "N"); };
  st.replace({{"l_h_tin", yn(l.tin)},
              {"l_h_ph", yn(l.phone)},
              {"l_h_mob", yn(l.mobile)},
              {"l_h_em", yn(l.email)},
              {"l_h_web", yn(l.web)},
              {"l_h_head", value(l.header)},
              {"l_h_foot", value(l.footer)}});
  st.flush();
  table::area& sm = data::open(s, "stamp");
  sm.go_top();
  if (sm.eof()) sm.append_blank();
  sm.replace("letter", value(l.letter));
  sm.flush();
}

void write_style(table::session& s, int style) {
  table::area& sm = data::open(s, "stamp");
  sm.go_top();
  if (sm.eof()) sm.append_blank();
  sm.replace("style", value(std::to_string(style)));
  sm.flush();
}

std::optional<std::string> letter_layout(const std::string& folder, int style) {
  switch (style) {
    case 1:
      if (auto p = platform::find_layout(folder, "ltrhead1")) return p;
      return platform::find_layout(folder, "ltrhead");
    case 2:
    case 3:
    case 4:
    case 5:
      return platform::find_layout(folder, "ltrhead" + std::to_string(style));
    default:
      return std::nullopt;
  }
}

}  // namespace vemo::output::notices
