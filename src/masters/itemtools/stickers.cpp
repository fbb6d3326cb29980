/*
 * Fills the sticker rows of the cursor `barstk` and turns them into printable layouts. A typed
 * code goes first through sticker_code_left, which positions `items`, and then take_sticker_item
 * copies that item into the current row; the two are linked only by the rows on which the tables
 * stand. For printing, build_barstk2 spreads the rows over label slots and sticker_sheet lays them
 * out as a flat list, and both move the current row of `barstk`. code128 stands apart and turns a
 * text into pixels through zint.
 */
#include "masters/itemtools/stickers.h"

#include <zint.h>

#include <memory>

#include "base/failure.h"
#include "data/open.h"
#include "data/schema/schema.h"
#include "masters/item.h"
#include "masters/itemtools/common.h"

namespace vemo::masters::itemtools {

using base::decimal;
using table::area;
using table::value;

const char* sticker_rate_column(int choice) {
  switch (choice) {
    case 1:
      return "item_mrp";
    case 3:
      return "item_rate2";
    case 4:
      return "item_rate3";
    case 5:
      return "item_rate4";
    // Choice 2 and any number outside 1 to 5 end here, so an unknown choice still gives a column
    // name.
    default:
      return "item_rate";
  }
}

lookup sticker_code_left(table::session& s, const std::string& typed) {
  area& bar = s.select("barstk");
  const std::string code = base::alltrim(typed);
  // take_sticker_item stores the code it wrote in `oldcode`, so leaving the cell unchanged does
  // not overwrite values edited since.
  if (code.empty() || code == bar.text("oldcode")) return lookup::none;
  area& items = data::open(s, "items");
  // A filter left on `items` could hide the wanted item from locate.
  items.clear_filter();
  const std::string padded = padded_code(code);
  // On a hit `items` stays on the found row, which take_sticker_item relies on.
  if (items.locate([&](const area& a) { return a.text("item_code") == padded; })) {
    s.select("barstk");
    return lookup::found;
  }
  data::set_order(items, "item_desc");
  // The typed text is now sought among the names. A miss that still leaves `items` on a row keeps
  // that row; only past the end does it go back to the top.
  if (!items.seek(value(code), true) && items.eof()) items.go_top();
  s.select("barstk");
  return lookup::not_found;
}

void take_sticker_item(table::session& s, int rate_choice) {
  area& items = data::open(s, "items");
  area& bar = s.select("barstk");
  if (items.eof() || bar.eof()) return;
  const std::string name = items.text("item_desc");
  table::changes c = {{"icode", value(items.text("item_code"))},
                      {"iname", value(name.substr(0, std::min<size_t>(70, name.size())))},
                      {"model", value(items.text("item_grpnm").substr(0, 20))}};
  // Once "Qty" is filled, a new look-up changes code, name and model but leaves rate, MRP, weight
  // and size as they are.
  if (bar.text("iqty").empty()) {
    c.emplace_back("mrp2", value(items.number("item_mrp")));
    c.emplace_back("wgt", value(items.number("item_wgt")));
    if (bar.text("isize").empty()) c.emplace_back("isize", value(items.text("item_size")));
    c.emplace_back("imrp", value(base::round(items.number(sticker_rate_column(rate_choice)), 2)));
  }
  if (bar.number("irow").is_zero()) c.emplace_back("irow", value(decimal(1)));
  c.emplace_back("oldcode", value(items.text("item_code")));
  bar.replace(c);
}

sticker_copy copy_row(const area& b) {
  return {b.text("icode"),  b.text("iname"),  b.text("isize"), b.text("iqty"),  b.text("model"),
          b.number("irow"), b.number("imrp"), b.number("wgt"), b.number("mrp2")};
}

// `oldcode` is not pasted, so the row keeps the one it had.
void paste_row(area& b, const sticker_copy& c) {
  b.replace({{"icode", value(c.code)},
             {"iname", value(c.name)},
             {"isize", value(c.size)},
             {"iqty", value(c.qty)},
             {"irow", value(c.count)},
             {"imrp", value(c.rate)},
             {"wgt", value(c.weight)},
             {"mrp2", value(c.mrp)},
             {"model", value(c.model)}});
}

// Weight, MRP, model and `oldcode` keep their values. With a count of 0 the row no longer passes
// sticker_prints.
void clear_row(area& b) {
  b.replace({{"icode", value("")},
             {"iname", value("")},
             {"isize", value("")},
             {"iqty", value("")},
             {"irow", value(decimal())},
             {"imrp", value(decimal())}});
}

bool sticker_prints(const area& b) {
  if (b.number("irow").is_zero()) return false;
  return !(b.text("icode").empty() && b.number("imrp").is_zero());
}

int label_runs(const decimal& count) {
  const long long n = count.to_ll();
  // Rounds up to whole pairs: 5 stickers give (5 + 1) / 2 = 3 runs and 4 give 2. A count of 0 or
  // less gives none.
  return n <= 0 ? 0 : static_cast<int>((n + 1) / 2);
}

table::area& build_barstk2(table::session& s, int across) {
  std::vector<data::column> cols;
  for (int k = 1; k <= 4; ++k) {
    // Slot 1 has no suffix, so its columns are named as in `barstk`; the others are `icode2` and
    // so on. All four sets exist even when `across` is 2.
    const std::string sfx = k == 1 ? "" : std::to_string(k);
    cols.push_back({"icode" + sfx, 'C', 4});
    cols.push_back({"iname" + sfx, 'C', 70});
    cols.push_back({"isize" + sfx, 'C', 50});
    cols.push_back({"iqty" + sfx, 'C', 15});
    cols.push_back({"irow" + sfx, 'N', 3});
    cols.push_back({"imrp" + sfx, 'N', 10, 2});
    cols.push_back({"wgt" + sfx, 'N', k == 1 ? 10 : 8, k == 1 ? 3 : 2});
    cols.push_back({"model" + sfx, 'C', 20});
  }
  area& bar = s.select("barstk");
  area& out = s.create_cursor("barstk2", data::layout(cols));
  // `k` counts stickers over all rows and is not reset for a new one. With 2 across, a row of 3
  // stickers and then a row of 1 take slots 1, 2, 1 and 2, which makes two label rows.
  long k = 0;
  int serial = 0;
  for (bar.go_top(); !bar.eof(); bar.skip()) {
    // Counted before the print test, so the number put into `irow` is the row's position in
    // `barstk`, not its position among the printing rows.
    ++serial;
    if (!sticker_prints(bar)) continue;
    const long long n = bar.number("irow").to_ll();
    for (long long i = 0; i < n; ++i, ++k) {
      // `across` has to lie between 1 and 4: 0 would divide by zero, and a larger number would
      // name columns that do not exist.
      const int slot = static_cast<int>(k % across) + 1;
      // Only slot 1 adds a label row; later slots write into that same row, and slots left over in
      // the last one stay blank.
      if (slot == 1) out.append_blank();
      const std::string sfx = slot == 1 ? "" : std::to_string(slot);
      out.replace({{"icode" + sfx, value(bar.text("icode"))},
                   {"iname" + sfx, value(bar.text("iname"))},
                   {"isize" + sfx, value(bar.text("isize"))},
                   {"iqty" + sfx, value(bar.text("iqty"))},
                   {"irow" + sfx, value(decimal(serial))},
                   {"imrp" + sfx, value(bar.number(across == 2 ? "imrp" : "mrp2"))},
                   {"wgt" + sfx, value(base::round(bar.number("wgt"), slot == 1 ? 3 : 2))},
                   {"model" + sfx, value(bar.text("model"))}});
    }
  }
  out.go_top();
  return out;
}

std::vector<std::string> sticker_sheet(area& bar) {
  // Indexes start at 0 here, so the second row fills elements 7 to 13. Positions without a row
  // keep their 30 blanks, while filled ones take the value at its own length.
  std::vector<std::string> ad(91, std::string(30, ' '));
  auto amount = [](const decimal& v) {
    if (v.is_zero()) return std::string();
    std::string t = base::round(v, 2).str(2);
    // The result has at most eight characters, so positive amounts up to 99999.99 come out whole.
    return t.size() > 8 ? t.substr(t.size() - 8) : t;
  };
  size_t k = 0;
  // Rows are counted, not stickers: `irow` is not read and sticker_prints is not asked, so a row
  // with a count of 0 still takes a position.
  for (bar.go_top(); !bar.eof() && k < 13; bar.skip(), ++k) {
    const std::string v[7] = {
        bar.text("iname"),          bar.text("icode"), bar.text("isize"),         bar.text("iqty"),
        amount(bar.number("imrp")), bar.text("model"), amount(bar.number("mrp2"))};
    for (size_t i = 0; i < 7; ++i) ad[7 * k + i] = v[i];
  }
  bar.go_top();
  return ad;
}

bar_picture code128(const std::string& text) {
  // The deleter frees the symbol on the throws below as well.
  std::unique_ptr<zint_symbol, void (*)(zint_symbol*)> sym(ZBarcode_Create(), ZBarcode_Delete);
  if (!sym) throw base::failure("The bar code cannot be made");
  sym->symbology = BARCODE_CODE128;
  sym->show_hrt = 0;
  sym->height = 30;
  sym->scale = 1;
  const int rc =
      ZBarcode_Encode_and_Buffer(sym.get(), reinterpret_cast<const unsigned char*>(text.data()),
                                 static_cast<int>(text.size()), 0);
  // Codes below ZINT_ERROR mean success or a warning, and the picture is still made.
  if (rc >= ZINT_ERROR) throw base::failure("Bar code of " + text + ": " + sym->errtxt);
  bar_picture out;
  out.width = sym->bitmap_width;
  out.height = sym->bitmap_height;
  out.dark.resize(static_cast<size_t>(out.width) * static_cast<size_t>(out.height));
  // The bitmap has three bytes a pixel, so pixel i starts at byte 3 * i. Bars are black on white,
  // so the first byte is enough to tell them apart.
  for (size_t i = 0; i < out.dark.size(); ++i) out.dark[i] = sym->bitmap[3 * i] < 128;
  return out;
}

}  // namespace vemo::masters::itemtools
