#pragma once
// chkpno: numbers the purchase documents once. Every visible header of purmst,
// in stored order, takes the next number 1, 2, 3 ... in im_pno; the number goes
// into id_pno of its purdata lines (same id_num and id_ccode), mrt_pno of its "PV"
// stock rows in mr_trn (mrt_ref read as a number equal to im_num, mrt_acode equal
// to im_ccode) and vou_pno of its "PV" voucher lines of kind "P" in vou_trn
// (vou_supp equal to im_ccode, vou_bno equal to im_num as text left-aligned in
// 10 characters). A row that matches several headers takes the last one's number.
#include "table/session.h"

namespace vemo::data {

void chkpno(table::session& s);

}  // namespace vemo::data
