/*
 * Adds three form factories to the program under the names that the sale form later looks up
 * before it enables a button or opens a form. The factories hold the services by reference, so
 * these must outlive the registration.
 */
#include "vat/simplesale/forms/register.h"

#include "gst/forms/register.h"
#include "stock/reports/forms/register.h"
#include "vat/names.h"
#include "vat/simplesale/forms/detail.h"
#include "vat/simplesale/forms/sale.h"
#include "vat/simplesale/forms/saleprn.h"

namespace vemo::vat {

void register_simple_sale(platform::program& prog, platform::services& sv) {
  prog.forms().add_form(names::sale,
                        [&sv](platform::program& p) { return new sale_form(p, sv.session); });
  prog.forms().add_form(names::saleprn, [&sv](platform::program& p) {
    return new saleprn(p, sv.session, gst::platform_outputs(sv));
  });
  prog.forms().add_form(names::detail, [&sv](platform::program& p) {
    return new detail(p, sv.session, stock::reports::outputs(sv));
  });
}

}  // namespace vemo::vat
