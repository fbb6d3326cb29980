#include "common/itemsearch.h"

#include "base/text.h"

namespace vemo::common {

using table::area;
using table::value;

namespace {

bool hidden(const area& a) {
  if (a.column("item_hide") < 0) return false;
  value v = a.get("item_hide");
  return v.type() == value::kind::text && base::alltrim(v.text()) == "Y";
}

bool stocked(const area& a) {
  if (a.column("item_cls") < 0) return false;
  value v = a.get("item_cls");
  return v.type() == value::kind::number && !v.number().is_zero();
}

picklist_def items_def(bool short_srch) {
  picklist_def d;
  d.name_tag = short_srch ? "item_short" : "item_desc";
  d.open_tag = "item_desc";
  d.placeholder_column = "item_desc";
  d.placeholder_test = [](std::string_view t) { return !t.empty() && t[0] == 'a'; };
  d.mark_column = "it_sel";
  d.keep_start_text = true;
  return d;
}

}  // namespace

picklist_def itemsearch(bool short_srch) {
  picklist_def d = items_def(short_srch);
  d.start_columns = {"desc_new",   "item_desc",  "hsn",      "item_code",
                     "item_short", "item_grpnm", "item_size"};
  d.type_columns = {"item_code", "hsn", "desc_new", "item_desc", "item_short", "item_size"};
  d.base_filter = [](const area& a) { return !hidden(a); };
  return d;
}

picklist_def itemsearch1(bool short_srch) {
  picklist_def d = items_def(short_srch);
  d.start_columns = {"item_desc", "hsn", "item_code", "item_short", "item_grpnm", "item_size"};
  d.type_columns = {"item_code", "hsn", "item_desc", "item_short", "item_size"};
  d.base_filter = [](const area& a) { return !hidden(a) && stocked(a); };
  return d;
}

picklist_def grpsearch() {
  picklist_def d;
  d.name_tag = "group_name";
  d.mark_column = "grp_yn";
  d.blank_marks = false;
  d.keep_start_text = true;
  d.always_prefix = true;
  return d;
}

picklist_def agtsearch() {
  picklist_def d;
  d.name_tag = "agt_name";
  d.type_columns = {"qmc_regno", "agt_name"};
  d.placeholder_column = "agt_code";
  d.placeholder_test = [](std::string_view t) { return t == agent_create_code; };
  d.mark_column = "agt_yn";
  d.blank_marks = false;
  d.keep_start_text = true;
  d.open_by_prefix = true;
  return d;
}

}  // namespace vemo::common
