/*
 * Decides administrator status from the context's user name alone, reading no right.
 */
#include "runtime/rights.h"

#include "base/text.h"
#include "runtime/context.h"

namespace vemo::runtime {

bool is_administrator(const context& ctx) {
  return base::alltrim(ctx.user.user_name) == "ADMINISTRATOR";
}

}  // namespace vemo::runtime
