#pragma once
// Registers the forms of challans, orders and counter sale over the services'
// session; the counter forms' prints go to `out` (register_names: the preview).
#include "gst/print/forms/gprint1.h"
#include "orders/counter/forms/counter.h"
#include "platform/forms/program.h"
#include "platform/services.h"

namespace vemo::orders {

void register_names(platform::program& prog, platform::services& sv);
// The challan entry `chlad`, its find, copy, size and weight forms, and its print
// and lists with the outputs `out`.
void register_challan(platform::program& prog, table::session& s, gst::print_outputs out = {});
// The item pickup report `challan` of the invoice form, with the outputs `out`.
void register_pickup(platform::program& prog, table::session& s, gst::print_outputs out = {});
void register_counter(platform::program& prog, table::session& s, counter::counter_outputs out);
// The VAT side's sale order `sorder`, its totals form `soinfo1` and its find, print
// and list; "Calculator" starts `calculator`, the print and list go to `out`.
void register_sale_order(platform::program& prog, table::session& s, QStringList calculator = {},
                         gst::print_outputs out = {});
// The VAT side's purchase order `porad` with `pocalc`, `poprn` and `detailp`.
void register_purchase_order(platform::program& prog, table::session& s,
                             gst::print_outputs out = {});
// The release orders `roform` with `rofind` and `roprint`.
void register_release(platform::program& prog, table::session& s, gst::print_outputs out = {});

}  // namespace vemo::orders
