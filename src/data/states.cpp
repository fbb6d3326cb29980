#include "data/states.h"

#include "base/text.h"

namespace vemo::data {

namespace {

constexpr unsigned lists =
    gst_list | einvoice_list | note_list | eway_list | eway_open_list | purchase_note_list |
    proforma_list;
constexpr unsigned numbers = gstin_table | tin_table;
constexpr unsigned all = lists | numbers;

// clang-format off
constexpr state table[] = {
//  code  name                            number  number_name                    in
    {"01", "Jammu & Kashmir",              "01", "Jammu and Kashmir",           all},
    {"02", "Himachal Pradesh",             "02", "Himachal Pradesh",            all},
    {"03", "Punjab",                       "03", "Punjab",                      all},
    {"04", "Chandigarh",                   "04", "Chandigarh",                  all},
    {"05", "Uttarakhand",                  "05", "Uttarakhand",                 all},
    {"06", "Haryana",                      "06", "Haryana",                     all},
    {"07", "Delhi",                        "07", "Delhi",                       all},
    {"08", "Rajasthan",                    "08", "Rajasthan",                   all},
    {"09", "Uttar Pradesh",                "09", "Uttar Pradesh",               all},
    {"10", "Bihar",                        "10", "Bihar",                       all},
    {"11", "Sikkim",                       "11", "Sikkim",                      all},
    {"12", "Arunachal Pradesh",            "12", "Arunachal Pradesh",           all},
    {"13", "Nagaland",                     "13", "Nagaland",                    all},
    {"14", "Manipur",                      "14", "Manipur",                     all},
    {"15", "Mizoram",                      "15", "Mizoram",                     all},
    {"16", "Tripura",                      "16", "Tripura",                     all},
    {"17", "Meghalaya",                    "17", "Meghalaya",                   all},
    {"18", "Assam",                        "18", "Assam",                       all},
    {"19", "West Bengal",                  "19", "West Bengal",                 all},
    {"20", "Jharkhand",                    "20", "Jharkhand",                   all},
    {"21", "Odisha",                       "21", "Odisha",                      all, {}, "Orissa"},
    {"22", "Chhattisgarh",                 "22", "Chhattisgarh",                all},
    {"23", "Madhya Pradesh",               "23", "Madhya Pradesh",              all},
    {"24", "Gujarat",                      "24", "Gujarat",                     all},
    // The lists give Daman & Diu the code of Dadra & Nagar Haveli, with which it
    // merged; its GSTINs and TINs keep 25.
    {"26", "Daman & Diu",                  "25", "Daman and Diu",               all & ~proforma_list, {}, {},
     "Dadra & Nagar Haveli & Daman & Diu"},
    {"26", "Dadra & Nagar Haveli",         "26", "Dadra and Nagar Haveli",      all},
    {"27", "Maharashtra",                  "27", "Maharashtra",                 all},
    // Andhra Pradesh's code before the state was divided: in the number tables only.
    {"",   "",                             "28", "Andhra Pradesh",              numbers},
    {"29", "Karnataka",                    "29", "Karnataka",                   all},
    {"30", "Goa",                          "30", "Goa",                         all},
    {"31", "Lakshdweep",                   "31", "Lakshadweep",                 all},
    {"32", "Kerala",                       "32", "Kerala",                      all},
    {"33", "Tamil Nadu",                   "33", "Tamil Nadu",                  all},
    {"34", "Pondicherry",                  "34", "Pondicherry",                 all, {}, {},
     "Puducherry"},
    {"35", "Andaman & Nicobar Islands",    "35", "Andaman and Nicobar Island",  all},
    {"36", "Telangana",                    "36", "Telangana",                   all, "Telengana"},
    {"37", "Andhra Pradesh",               "37", "Andhra Pradesh",              all},
    {"38", "Ladakh",                       "38", "Ladakh",                      gst_list | einvoice_list | eway_list | eway_open_list | purchase_note_list | proforma_list | gstin_table},
    {"97", "Other Territory",              "",   "",                            lists},
    {"99", "OTHER COUNTRIES",              "",   "",                            gst_list | note_list | proforma_list, "Other Countries", {},
     "Outside India"},
    {"96", "Other Countries",              "",   "",                            einvoice_list | eway_open_list},
    {"96", "OTHER COUNTRIES",              "",   "",                            eway_list},
};
// clang-format on

// Further names a state is typed with, by the lists' name: official names,
// older names, common misspellings and the two-letter abbreviations (vehicle
// registration and ISO codes; "UK" and "UT" are left out, they name other things).
struct other_names {
  std::string_view name;
  std::string_view also[6];
};
const other_names spellings[] = {
    {"Jammu & Kashmir", {"J&K", "JK", "Jammu Kashmir"}},
    {"Himachal Pradesh", {"HP"}},
    {"Punjab", {"PB"}},
    {"Chandigarh", {"CH"}},
    {"Uttarakhand", {"Uttaranchal", "Uttrakhand", "Uttarakand"}},
    {"Haryana", {"HR"}},
    {"Delhi", {"New Delhi", "NCT of Delhi", "National Capital Territory of Delhi", "DL"}},
    {"Rajasthan", {"Rajastan", "RJ"}},
    {"Uttar Pradesh", {"Utter Pradesh", "Uttar Pardesh", "UP"}},
    {"Bihar", {"BR"}},
    {"Sikkim", {"SK"}},
    {"Arunachal Pradesh", {"AR"}},
    {"Nagaland", {"NL"}},
    {"Manipur", {"MN"}},
    {"Mizoram", {"MZ"}},
    {"Tripura", {"TR"}},
    {"Meghalaya", {"ML"}},
    {"Assam", {"AS"}},
    {"West Bengal", {"Paschim Banga", "WB"}},
    {"Jharkhand", {"Jharkand", "JH"}},
    {"Odisha", {"Orissa", "Odisa", "OD", "OR"}},
    {"Chhattisgarh", {"Chattisgarh", "Chhatisgarh", "Chattisgad", "Chhattisgadh", "CG", "CT"}},
    {"Madhya Pradesh", {"Madhya Pardesh", "MP"}},
    {"Gujarat", {"Gujrat", "Gujarath", "GJ"}},
    {"Daman & Diu", {"DD"}},
    {"Dadra & Nagar Haveli",
     {"Dadra & Nagar Haveli & Daman & Diu", "Dadra Nagar Haveli", "DN", "DNH"}},
    {"Maharashtra", {"Maharastra", "Maharashtr", "MH"}},
    {"Karnataka", {"Karnatak", "Mysore", "KA"}},
    {"Goa", {"GA"}},
    {"Lakshdweep", {"Lakshadweep", "Lakshadweep Islands", "LD"}},
    {"Kerala", {"Kerela", "KL"}},
    {"Tamil Nadu", {"Tamilnad", "Madras State", "TN"}},
    {"Pondicherry", {"Puducherry", "Pondichery", "PY"}},
    {"Andaman & Nicobar Islands", {"Andaman & Nicobar", "Andaman", "AN"}},
    {"Telangana", {"Telengana", "Telangana State", "TS", "TG"}},
    {"Andhra Pradesh", {"Andra Pradesh", "AP"}},
    {"Ladakh", {"LA"}},
    {"OTHER COUNTRIES", {"Outside India", "Other Country", "Abroad"}},
    {"Other Countries", {"Outside India", "Other Country", "Abroad"}},
};

// A name as compared: upper case, "&" read as "AND", letters and digits only
// ("Tamil Nadu", "TAMILNADU" and "Tamil-Nadu" are one).
std::string key_of(std::string_view name) {
  std::string k;
  for (char c : name) {
    if (c == '&') {
      k += "AND";
      continue;
    }
    unsigned char u = static_cast<unsigned char>(c);
    if ((u >= '0' && u <= '9') || (u >= 'A' && u <= 'Z'))
      k += c;
    else if (u >= 'a' && u <= 'z')
      k += static_cast<char>(u - 'a' + 'A');
  }
  return k;
}

bool names_state(const state& s, const std::string& key) {
  for (std::string_view v : {s.name, s.number_name, s.note_name, s.tin_name, s.also})
    if (!v.empty() && key_of(v) == key) return true;
  for (const other_names& o : spellings)
    if (o.name == s.name)
      for (std::string_view v : o.also)
        if (!v.empty() && key_of(v) == key) return true;
  return false;
}

}  // namespace

std::span<const state> states() { return table; }

std::string state_row(const state& s, state_in list) {
  const bool spelt = list == note_list || list == eway_open_list || list == purchase_note_list;
  const std::string_view name = spelt && !s.note_name.empty() ? s.note_name : s.name;
  // The e-way list codes a state as its GSTINs do (Daman & Diu 25).
  const std::string_view code = list == eway_list && !s.number.empty() ? s.number : s.code;
  return std::string(code) + "-" + std::string(name);
}

const state* state_of_name(std::string_view name, state_in list) {
  const std::string key = key_of(name);
  if (key.empty()) return nullptr;
  // The lists' own names first, so a state's name never leads to another row
  // that spells it as a second name.
  for (const state& s : table)
    if ((s.in & list) && (key_of(s.name) == key || key_of(state_row(s, list).substr(3)) == key))
      return &s;
  // The further names before the rows' second names: the merged territory is
  // Dadra & Nagar Haveli's (26 in every list).
  for (const other_names& o : spellings)
    for (std::string_view v : o.also)
      if (!v.empty() && key_of(v) == key)
        for (const state& s : table)
          if ((s.in & list) && s.name == o.name) return &s;
  for (const state& s : table)
    if ((s.in & list) && names_state(s, key)) return &s;
  return nullptr;
}

std::vector<std::string> state_rows(state_in list) {
  std::vector<std::string> rows;
  for (const state& s : table)
    if (s.in & list) rows.push_back(state_row(s, list));
  return rows;
}

const state* state_of_number(std::string_view number, state_in in) {
  if (number.size() < 2) return nullptr;
  for (const state& s : table)
    if ((s.in & in) && number.substr(0, 2) == s.number) return &s;
  return nullptr;
}

std::string number_state(std::string_view number, state_in in) {
  const state* s = state_of_number(number, in);
  if (!s) return {};
  return std::string(in == tin_table && !s->tin_name.empty() ? s->tin_name : s->number_name);
}

bool spelt_as(const state& s, std::string_view upper_name) {
  for (std::string_view v : {s.number_name, s.tin_name, s.also})
    if (!v.empty() && base::upper(v) == upper_name) return true;
  return false;
}

}  // namespace vemo::data
