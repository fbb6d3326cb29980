/*
 * Runs the four category pop-ups through one routine; they differ only in list and title. The
 * caller must already have `vatsetup` on the row to change, since the pop-up reads its starting
 * entry from that row and writes the outcome back to it.
 */
#include "setup/forms/categories.h"

#include "platform/forms/choice_list.h"
#include "platform/forms/table_text.h"
#include "setup/categories.h"

namespace vemo::setup {

namespace {

void pop_up(platform::program& prog, table::session& s, QWidget* caller,
            std::span<const category> list, const char* title) {
  table::area& vat = s.find("vatsetup") ? *s.find("vatsetup") : s.use("vatsetup");
  std::vector<platform::choice> choices;
  for (const category& c : list)
    choices.push_back({QString::fromUtf8(c.shown.data(), static_cast<qsizetype>(c.shown.size()))});
  // Opens on the entry of the row's present code, or on the first when the code is not in this
  // list.
  const size_t at = highlighted(list, vat.get("group_code").text());
  platform::choice_list pop(prog, title, std::move(choices), static_cast<int>(at), caller);
  const std::optional<int> taken = pop.choose();
  // The choices were added in list order, so the index taken is also the index into `list`.
  // Leaving without a choice is passed on as nullopt, which empties the row's category and does
  // not keep the old one.
  write_category(vat, list,
                 taken ? std::optional<size_t>(static_cast<size_t>(*taken)) : std::nullopt);
}

}  // namespace

void gsal_gp(platform::program& prog, table::session& s, QWidget* caller) {
  pop_up(prog, s, caller, sale_categories(), sale_category_title);
}

void gpur_gp(platform::program& prog, table::session& s, QWidget* caller) {
  pop_up(prog, s, caller, purchase_categories(), purchase_category_title);
}

void sal_gp(platform::program& prog, table::session& s, QWidget* caller) {
  pop_up(prog, s, caller, vat_sale_categories(), vat_sale_category_title);
}

void pur_gp(platform::program& prog, table::session& s, QWidget* caller) {
  pop_up(prog, s, caller, vat_purchase_categories(), vat_purchase_category_title);
}

}  // namespace vemo::setup
