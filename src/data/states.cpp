#include "data/states.h"

#include "base/text.h"

namespace vemo::data {

namespace {

constexpr unsigned lists = gst_list | einvoice_list | note_list;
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
    {"26", "Daman & Diu",                  "25", "Daman and Diu",               all, {}, {},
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
    {"38", "Ladakh",                       "38", "Ladakh",                      gst_list | einvoice_list | gstin_table},
    {"97", "Other Territory",              "",   "",                            lists},
    {"99", "OTHER COUNTRIES",              "",   "",                            gst_list | note_list, "Other Countries", {},
     "Outside India"},
    {"96", "Other Countries",              "",   "",                            einvoice_list},
};
// clang-format on

}  // namespace

std::span<const state> states() { return table; }

std::string state_row(const state& s, state_in list) {
  const std::string_view name = list == note_list && !s.note_name.empty() ? s.note_name : s.name;
  return std::string(s.code) + "-" + std::string(name);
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
