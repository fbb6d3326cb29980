/*
 * Filters the VAT rows for the grid, describes the current row in text lines and, on leaving,
 * collects warnings about accounts shared between Sale and Purc rows. The filter set for a view
 * stays on the table until the exit step removes it.
 */
#include "setup/vatsetup.h"

#include <set>

#include "base/text.h"
#include "setup/gstsetup.h"

namespace vemo::setup {

namespace {

// Reduces the type to its first letter in capitals, so " sale" gives "S"; a blank type gives an
// empty string, which matches neither side.
std::string type_letter(const table::area& a) {
  const std::string t = base::upper(base::ltrim(a.get("type").text()));
  return t.empty() ? std::string() : t.substr(0, 1);
}

std::string padded(std::string_view caption, const std::string& v) {
  return base::padr(caption, 9) + v;
}

// The first row of `type` (a letter) holding `code` in `column`, or its name.
void link_warnings(table::area& vat, const char* column, const char* text,
                   std::vector<std::string>& out) {
  // Runs once in each direction. A code held by both a P and an S row therefore gives two
  // warnings, the first naming the S row's account, the second the P row's.
  for (const auto& [from, to] : {std::pair{"P", "S"}, std::pair{"S", "P"}}) {
    std::vector<std::string> codes;
    // The set drops repeated codes, while the vector keeps the order in which they first appear,
    // and so the order of the warnings.
    std::set<std::string> seen;
    vat.scan([&](table::area& a) {
      const std::string c = base::alltrim(a.get(column).text());
      if (!c.empty() && type_letter(a) == from && seen.insert(c).second) codes.push_back(c);
    });
    for (const std::string& c : codes) {
      std::string name;
      bool found = false;
      vat.scan([&](table::area& a) {
        // The scan goes on after a match, so `found` makes the first matching row supply the name.
        if (!found && type_letter(a) == to && base::alltrim(a.get(column).text()) == c) {
          found = true;
          name = base::alltrim(a.get("ac_name").text());
        }
      });
      if (found) out.push_back(std::string(text) + name + ")");
    }
  }
}

}  // namespace

void show_vat_view(table::area& vat, vat_view v) {
  vat.set_filter([v](const table::area& a) {
    if (base::rtrim(a.get("vatgst1").text()) != "V") return false;
    if (v == vat_view::all) return true;
    return type_letter(a) == (v == vat_view::sale ? "S" : "P");
  });
  vat.go_top();
}

std::vector<std::string> vat_row_lines(const table::area* a) {
  auto t = [&](const char* c) {
    return !a || a->eof() ? std::string() : base::rtrim(a->get(c).text());
  };
  return {padded("A/c", t("ac_name")),
          padded("Group", t("group")),
          padded("Info", t("info")),
          padded("Tax Incl", t("tax_incl")),
          padded("Form", t("form")),
          "Commodity Code " + t("vat_cmcd"),
          "Commodity Name " + t("vat_cmnm")};
}

std::vector<std::string> vat_exit_warnings(table::area& vat) {
  std::vector<std::string> out;
  if (auto w = exit_cleanup(vat)) out.push_back(*w);
  // The clean-up needs the view's filter, the link check needs it gone: with the Sale view still
  // on, no P row would be seen and no shared account found.
  vat.clear_filter();
  link_warnings(vat, "vat_code", " Wrong Tax A/c Link With (", out);
  link_warnings(vat, "sur_ac", " Wrong Surcharge A/c Link With (", out);
  return out;
}

}  // namespace vemo::setup
