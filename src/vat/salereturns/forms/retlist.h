#pragma once
// `retlist` "Goods Return List": the returns of the sale return form's kind
// (ctx.doc.vr, S or L) in a period, for every party or one, highest number
// first, with the sale, tax, surcharge and net totals and the count - the GST
// credit notes' list over the same store with the return's columns. Enter
// hands the row's number back in ctx.doc.num; "Print" prints the row's return
// (`rprint1` unless `mul_tax` is "Y", then `rprint2` for the styles 2, 3 and
// 4, or with `mul_tax` "Y"); Ctrl+D erases the row's return through `delinvr`
// and fills the list again as by "All".
#include "gst/notes/forms/note_list.h"

namespace vemo::vat {

class retlist : public gst::notes::note_list {
  Q_OBJECT

 public:
  retlist(platform::program& prog, table::session& s, gst::print_outputs out,
          QWidget* parent = nullptr);
};

}  // namespace vemo::vat
