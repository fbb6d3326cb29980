// The tags of the year folder's tables, as data. Keys are xBase expressions:
// DTOS for yyyymmdd, DTOC for dd/mm/yyyy, STR(n, w[, d]) for numbers right-aligned
// in w characters, ALLTRIM for trimmed text.
#include "data/schema/year_tags.h"

#include "base/text.h"

namespace vemo::data {

namespace {

using series = tag_spec::series;

// Collects tag_spec entries through chained calls. on sets the table for every later tag call
// until the next on, so helpers such as header_set and voucher_tags must be called with the right
// table already set.
struct builder {
  std::vector<tag_spec> out;
  std::string table;
  builder& on(std::string t) {
    table = std::move(t);
    return *this;
  }
  builder& tag(std::string name, std::string key, std::string for_expr = {},
               std::vector<std::string> needs = {}, series s = series::any) {
    // table is copied, not moved, because the following tag calls still need it. The last field,
    // needs_file, stays empty here.
    out.push_back(
        {table, std::move(name), std::move(key), std::move(for_expr), s, std::move(needs), {}});
    return *this;
  }
  // Enters two specs under one tag name. They never meet in one index, because tags_for keeps only
  // the one that matches its mul_sr argument.
  builder& with_series(std::string name, std::string with, std::string without) {
    tag(name, std::move(with), {}, {}, series::with);
    return tag(std::move(name), std::move(without), {}, {}, series::without);
  }
};

// Sale-side and order-side headers; `w` is the width of the document number.
void header_set(builder& b, const std::string& w, bool purchase, bool series_imvrnum = false) {
  b.tag("imnum", "im_num");
  // For width 5 the series form is im_vr+im_sr+STR(im_num,5), and the other leaves out im_sr. Only
  // billmst asks for the pair; the other header tables have the plain key whatever mul_sr is.
  if (series_imvrnum)
    b.with_series("imvrnum", "im_vr+im_sr+STR(im_num," + w + ")", "im_vr+STR(im_num," + w + ")");
  else
    b.tag("imvrnum", "im_vr+STR(im_num," + w + ")");
  b.tag("imdate", "im_date")
      .tag("imnumdt", "STR(im_num," + w + ")+DTOS(im_date)")
      .tag("imvrnumdt", "im_vr+STR(im_num," + w + ")+DTOS(im_date)");
  if (purchase) b.tag("imccnum", "im_ccode+im_vr+STR(im_num," + w + ")");
  b.tag("imccode", "im_ccode").tag("imcdedt", "im_ccode+DTOS(im_date)");
}

// The line-table counterpart of header_set. w is text because it is pasted into the key
// expressions, and it should equal the width used for the matching header table so that both build
// their number parts alike.
void line_set(builder& b, const std::string& w, bool purchase, bool series_idvrnum = false) {
  b.tag("idnum", "id_num");
  if (series_idvrnum)
    b.with_series("idvrnum", "id_vr+id_sr+STR(id_num," + w + ")", "id_vr+STR(id_num," + w + ")");
  else
    b.tag("idvrnum", "id_vr+STR(id_num," + w + ")");
  // STR without a width gives ten characters, so this part of the key does not follow w.
  b.tag("idnumdt", "STR(id_num)+DTOS(id_date)")
      .tag("idvrnumdt", "id_vr+STR(id_num," + w + ")+DTOS(id_date)");
  if (purchase) b.tag("idacnum", "id_ccode+id_vr+STR(id_num," + w + ")");
  b.tag("idicd", "id_icode")
      .tag("idccic", "id_ccode+id_icode")
      .tag("idicdt", "id_icode+DTOS(id_date)");
}

// The three tags depend on both columns: a table lacking im_sr or im_srnum gets none of them. The
// series number always takes five characters here, independent of the width used for im_num.
void sr_header_tags(builder& b) {
  const std::vector<std::string> n = {"im_sr", "im_srnum"};
  b.tag("imsrnum", "im_sr+STR(im_srnum,5)", {}, n)
      .tag("imvrsrnum", "im_vr+im_sr+STR(im_srnum,5)", {}, n)
      .tag("imvrsrnumd", "DTOS(im_date)+im_vr+im_sr+STR(im_srnum,5)", {}, n);
}

// Describes two voucher tables that share most tags: lockvat is passed as frozen, vou_trn is not.
// Where the two differ, the same tag name can stand for different keys, so a search must build its
// key for the table it reads.
void voucher_tags(builder& b, bool frozen) {
  const std::string no6 = "STR(vou_no,6)";
  b.tag("vtdtypno", "DTOS(vou_date)+vou_type+" + no6);
  // The frozen table has one fixed key for sales_bill and, further down, one for sbillno. The
  // other table has both in a form with vou_sr and a form without it.
  if (frozen)
    b.tag("sales_bill", "vou_type+" + no6 + "+vou_abc");
  else
    b.with_series("sbillno", "vou_type+vou_abc+vou_sr+vou_bno", "vou_type+vou_abc+vou_bno")
        .with_series("sales_bill", "vou_type+" + no6 + "+vou_abc+vou_sr",
                     "vou_type+" + no6 + "+vou_abc");
  b.tag("vtypdtno", "vou_type+DTOS(vou_date)+" + no6)
      .tag("cb_key", "DTOS(vou_date)+vou_acode+vou_tct+vou_type+" + no6);
  if (frozen) {
    b.tag("acdtn", "vou_acode+DTOS(vou_date)+vou_type+" + no6)
        .tag("acdtn1", "vou_scode+DTOS(vou_date)+vou_type+" + no6);
  } else {
    // vou_bno is text, and as text 10 would sort before 9. STR(VAL(vou_bno),10) right-aligns the
    // number so that 9 comes first. A bill number that starts with a letter counts as 0 in VAL, so
    // such bills share that part of the key and are told apart by the parts after it.
    b.tag("acdtn",
          "vou_acode+DTOS(vou_date)+vou_sptag+STR(VAL(vou_bno),10)+vou_type+vou_desc+" + no6)
        .tag("acdtn1", "vou_scode+DTOS(vou_date)+vou_type+vou_sptag+" + no6);
  }
  // voutycdc and voutycdd have the same key and differ only in their filter, so each holds the
  // rows of one vou_cdtype. In dup_key an amount of 1500 becomes 1500.00 with five spaces in
  // front; vouchers with equal account, date and amount get equal keys.
  b.tag("vdctacdn", "vou_dc+vou_type+vou_acode+DTOS(vou_date)+" + no6)
      .tag("dup_key", "vou_acode+DTOS(vou_date)+STR(vou_amt,12,2)")
      .tag("taxcode", "vou_tax+DTOS(vou_date)+" + no6)
      .tag("vtcdbno", "vou_acode+vou_bno")
      .tag("vouno", "DTOS(vou_date)+" + no6)
      .tag("voutycdc", "vou_cdtype+STR(vou_cdnum,5)", "vou_cdtype=\"C\"")
      .tag("voutycdd", "vou_cdtype+STR(vou_cdnum,5)", "vou_cdtype=\"D\"")
      .tag("voudesc", "vou_desc");
  if (frozen) {
    b.tag("sbillno", "vou_type+vou_abc+vou_bno");
    return;
  }
  // accldtn is the acdtn key of this branch with vou_cleaon in place of vou_date. An empty date
  // gives eight blanks in DTOS, so within an account the rows without that date come first.
  b.tag("vou_rno", "STR(vou_rno,5)")
      .tag("accldtn",
           "vou_acode+DTOS(vou_cleaon)+vou_sptag+STR(VAL(vou_bno),10)+vou_type+vou_desc+" + no6)
      .tag("vtsprno", "vou_sptag+STR(vou_rno,5)")
      .tag("supbill", "vou_supp+vou_type+vou_abc+vou_bno");
  // Pushed directly because builder::tag cannot set needs_file: the tag is wanted only where the
  // table jmst is present. The table name is therefore written out, and the return above keeps the
  // entry from being added for lockvat too.
  b.out.push_back({"vou_trn", "voujnum", "vou_jnum", {}, series::any, {}, "jmst"});
}

std::vector<tag_spec> make() {
  builder b;
  // The last three tags name the columns they need and are left out where the table lacks them;
  // the others are listed without a condition.
  b.on("actmst")
      .tag("short", "LEFT(am_bank,4)")
      .tag("act_code", "am_code")
      .tag("act_name", "am_name")
      .tag("act_type", "am_type+am_name")
      .tag("amtamn", "am_town+am_name")
      .tag("am_type", "am_type")
      .tag("amnmtin", "ALLTRIM(am_name)+ALLTRIM(am_tin)")
      .tag("ambeatnm", "STR(am_beat,3)+am_name", {}, {"am_beat"})
      .tag("cons_code", "cons_code", {}, {"cons_code"})
      .tag("amgtnm", "am_agcode+am_agname", {}, {"am_agcode"});
  b.on("vou_mst").tag("vmdtypno", "DTOS(vm_date)+vm_type+STR(vm_no,6)");
  b.on("items")
      .tag("item_code", "item_code")
      .tag("item_desc", "item_desc")
      .tag("item_short", "item_short")
      .tag("item_grp", "item_grpnm+item_desc");
  b.on("grp_mst").tag("group_code", "group_code").tag("group_name", "group_name");
  b.on("agtmst").tag("agt_code", "agt_code").tag("agt_name", "agt_name");
  b.on("vatsetup").tag("ac_code", "ac_code").tag("vat_code", "vat_code");
  b.on("vat15").tag("quarter", "quarter");
  b.on("tpt_mast").tag("tptname", "tpt_name");
  b.on("gp_mast").tag("gpname", "gp_name");
  b.on("pt_it_rt").tag("ptcode", "code").tag("ptcdit", "code+it_code");
  b.on("rec_mst").tag("recnum", "STR(rec_num,6)").tag("recno", "STR(rec_no,6)");
  // DTOC starts with the day, so 04/12/2024 sorts before 05/03/2024. rnodt and rpcdt thus suit a
  // search for one exact date, built with DTOC as well, while rdtlot uses DTOS and runs in date
  // order.
  b.on("rec_det")
      .tag("rno", "STR(r_no,6)")
      .tag("rnodt", "STR(r_no,6)+DTOC(r_date)")
      .tag("rpcdt", "r_pcode+DTOC(r_date)")
      .tag("rdtlot", "DTOS(r_date)+STR(r_lot,5)", {}, {"r_lot"});
  b.on("cd_note")
      .tag("cdtynum", "cd_type+STR(cd_num,5)")
      .tag("cd_num", "STR(cd_num,5)")
      .tag("cd_numd", "cd_num", "cd_type=\"D\"")
      .tag("cd_numc", "cd_num", "cd_type=\"C\"")
      .tag("cd_date", "cd_date")
      .tag("pcode", "pcode")
      .tag("cdpcdt", "pcode+DTOS(cd_date)");
  b.on("challan").tag("sno", "sno").tag("frmtodt", "DTOS(frm_dt)+DTOS(to_dt)");
  b.on("com_trn")
      .tag("comdtypno", "DTOS(com_vdt)+com_type+STR(com_vno,6)")
      .tag("comptdt", "com_ptycd+DTOS(com_vdt)");
  b.on("lockcom").tag("comdtypno", "DTOS(com_vdt)+com_type+STR(com_vno,6)");
  b.on("vou_inv")
      .tag("vindtnum", "DTOS(vou_idate)+vou_inv")
      .tag("vindtypno", "DTOS(vou_idate)+vou_itype+STR(vou_ino,6)")
      .tag("vinabcno", "vou_iabc+vou_inv")
      .tag("vinabcnort", "vou_iabc+vou_inv+STR(vou_rate,5,2)")
      .tag("vsubdtbn", "vou_sub+DTOS(vou_idate)+STR(vou_bn,10)");
  b.on("ser_tax")
      .tag("acode", "acode")
      .tag("srcode", "srcode")
      .tag("sccode", "sccode")
      .tag("edcode", "edcode");
  b.on("fbt_mast").tag("fbtname", "fbt_name").tag("fbtcode", "fbt_code");
  b.on("contact").tag("name", "name").tag("com_name", "com_name");
  b.on("vou_trn");
  voucher_tags(b, false);
  b.on("lockvat");
  voucher_tags(b, true);

  // mrrfvrty changes its key with the series setting. mrrfvrty1 has the series key under either
  // setting, provided the column mrt_sr exists.
  b.on("mr_trn")
      .tag("mrtnumtp", "STR(mrt_num,6)+mrt_type")
      .tag("mrtdtno", "DTOS(mrt_date)+STR(mrt_num,6)")
      .tag("mrtdtno1", "DTOS(mrt_date)+mrt_type+STR(mrt_num,6)")
      .tag("mrtdtnotp", "DTOS(mrt_date)+STR(mrt_num,6)+mrt_type")
      .tag("mrticdt", "mrt_icode+DTOS(mrt_date)+mrt_io+mrt_nart")
      .tag("mrticst", "mrt_icode+DTOS(mrt_stkdt)+mrt_io+mrt_nart")
      .tag("mrrfdtty", "mrt_ref+DTOS(mrt_date)+mrt_type")
      .with_series("mrrfvrty", "mrt_ref+mrt_vr+mrt_sr+mrt_type", "mrt_ref+mrt_vr+mrt_type")
      .tag("mrrfvrty1", "mrt_ref+mrt_vr+mrt_sr+mrt_type", {}, {"mrt_sr"})
      .tag("mrtacic", "mrt_acode+mrt_icode")
      .tag("mracrty", "mrt_acode+mrt_ref+mrt_vr+mrt_type", {}, {"mrt_vr"})
      .tag("mrtvrsrnm", "mrt_vr+mrt_sr+STR(mrt_srnum,5)", {}, {"mrt_sr", "mrt_srnum"})
      .tag("mrtsubic", "mrt_subcd+mrt_icode", {}, {"mrt_subcd"});

  b.on("billmst");
  header_set(b, "5", false, true);
  b.tag("imagt", "im_agcode");
  sr_header_tags(b);
  b.on("billdata");
  line_set(b, "5", false, true);
  b.tag("idsrnum", "id_sr+STR(id_srnum,5)", {}, {"id_sr", "id_srnum"})
      .tag("idvrsrnum", "id_vr+id_sr+STR(id_srnum,5)", {}, {"id_sr", "id_srnum"});
  for (const char* t : {"saleret", "pvmst", "pomst", "chlmst"}) header_set(b.on(t), "5", false);
  for (const char* t : {"saletrn", "pvdata", "podata", "chldata", "sodata"})
    line_set(b.on(t), "5", false);
  header_set(b.on("somst"), "5", false);
  b.tag("imagt", "im_agcode");
  header_set(b.on("srmst"), "5", false);
  sr_header_tags(b);
  line_set(b.on("srdata"), "5", false);
  b.tag("imsrnum", "id_sr+STR(id_srnum,5)", {}, {"id_sr", "id_srnum"})
      .tag("idvrsrnum", "id_vr+id_sr+STR(id_srnum,5)", {}, {"id_sr", "id_srnum"});
  // Purchase documents use width 12, as in newfile, which widens im_num and id_num of purmst and
  // purdata to 12.
  for (const char* t : {"prmst", "purmst"}) header_set(b.on(t), "12", true);
  for (const char* t : {"prdata", "purdata"}) {
    line_set(b.on(t), "12", true);
    std::vector<std::string> n;
    if (std::string(t) == "purdata") n = {"id_pur", "id_mrp"};
    b.tag("idccdt", "id_ccode+DTOS(id_date)")
        .tag("idicmrpr", "id_icode+STR(id_mrp,10,2)+STR(id_pur,10,2)", {}, n)
        .tag("idicmr", "id_icode+STR(id_mrp,10,2)", {}, n);
  }

  b.on("asset")
      .tag("anum", "STR(a_num,5)")
      .tag("adate", "DTOS(a_date)")
      .tag("aicpcdt", "a_icode+a_pcode+DTOS(a_date)");
  b.on("exppack").tag("pvrnum", "p_vr+STR(p_num,5)").tag("pcdvrnum", "p_code+p_vr+STR(p_num,5)");
  b.on("bagretn")
      .tag("rdate", "DTOS(r_date)")
      .tag("ricpcacdt", "r_icode+r_pcode+r_acode+DTOS(r_date)")
      .tag("racicdt", "r_acode+r_icode+DTOS(r_date)")
      .tag("pcicdt", "r_pcode+r_icode+DTOS(r_date)");
  for (const char* t : {"stkin", "stkiss"})
    b.on(t)
        .tag("stknum", "STR(stk_num,6)")
        .tag("stknumdt", "STR(stk_num,6)+DTOS(stk_date)")
        .tag("stkdate", "stk_date");
  for (const char* t : {"stkindet", "stkisdet"})
    b.on(t)
        .tag("stknumd", "STR(stk_numd,6)")
        .tag("stknumdtd", "STR(stk_numd,6)+DTOS(stk_dated)")
        .tag("stkicode", "stk_icode");
  b.on("job_mst").tag("jobcode", "job_code").tag("jobname", "job_name");
  for (const char* t : {"gatein", "gateout"})
    b.on(t).tag("gno", "STR(g_no,5)").tag("gpcdt", "g_pcode+DTOS(g_date)");
  b.on("milling").tag("mno", "STR(m_no,5)").tag("cpcdt", "m_pcode+DTOS(m_date)");
  b.on("rcmdata").tag("rcmno", "rcm_no").tag("rcmdt", "rcm_date");
  b.on("cylender")
      .tag("cy_date", "cy_date")
      .tag("cyicode", "cy_icode")
      .tag("cypcicdt", "cy_pcode+cy_icode+DTOS(cy_date)");
  // The filtered tags hold only the rows of one id_doctype, so a search by number in idnum_s
  // cannot land on a row of another type. idnum covers all types, and idnumtype adds the type to
  // the key.
  b.on("inv_data")
      .tag("iddate", "id_date")
      .tag("idnumtype", "STR(id_num,5)+id_doctype")
      .tag("idnum", "STR(id_num,5)")
      .tag("idnum_p", "STR(id_num,5)")
      .tag("ordnoicd", "STR(id_ordno,5)+id_icode")
      .tag("idnum_s", "STR(id_num,5)", "id_doctype=\"S\"")
      .tag("iddticd", "DTOS(id_date)+id_icode", "id_doctype=\"S\"")
      .tag("idicode", "id_icode")
      .tag("idnum_v", "STR(id_num,5)", "id_doctype=\"V\"")
      .tag("idnum_r", "STR(id_num,5)", "id_doctype=\"R\"")
      .tag("idnum_e", "STR(id_num,5)", "id_doctype=\"E\"");
  b.on("inv_mst")
      .tag("imnumtype", "STR(im_num,5)+im_doctype")
      .tag("imnum", "STR(im_num,5)")
      .tag("imdtno", "DTOS(im_date)+STR(im_num,5)")
      .tag("imnum_s", "STR(im_num,5)")
      .tag("imnum_p", "STR(im_num,5)")
      .tag("imsltype", "im_sltype+DTOS(im_date)")
      .tag("imccd", "im_ccode")
      .tag("imnum_v", "STR(im_num,5)+im_doctype", "im_doctype=\"V\"")
      .tag("imnum_r", "STR(im_num,5)+im_doctype", "im_doctype=\"R\"")
      .tag("imnum_e", "STR(im_num,5)+im_doctype", "im_doctype=\"E\"");
  b.on("tktmst")
      .tag("tmnum", "tm_num")
      .tag("tmnumdt", "STR(tm_num,10)+DTOS(tm_date)")
      .tag("tmpcddt", "tm_ccode+DTOS(tm_date)");
  b.on("tktdata")
      .tag("tdnum", "td_num")
      .tag("tdnumdt", "STR(td_num,10)+DTOS(td_date)")
      .tag("tdicode", "td_icode");
  b.on("jmst")
      .tag("jmdate", "jm_date")
      .tag("jmnum", "jm_num")
      .tag("jmjcode", "jm_jcode")
      .tag("jmpcode", "jm_pcode")
      .tag("jmdtnum", "DTOS(jm_date)+STR(jm_num,5)");
  // jdjcicrtpc extends the key of jdjcicrt by jd_pcode, so rows of equal date, jd_jcode, jd_icode
  // and rate are ordered further by that code.
  b.on("jdata")
      .tag("jddate", "jd_date")
      .tag("jdnum", "jd_num")
      .tag("jddtnum", "DTOS(jd_date)+STR(jd_num,5)")
      .tag("jdicode", "jd_icode")
      .tag("jdpcic", "jd_pcode+jd_icode")
      .tag("jdicdt", "jd_icode+DTOS(jd_date)")
      .tag("jdpcdtnum", "jd_pcode+DTOS(jd_date)+STR(jd_num,5)")
      .tag("jdjcicrtpc", "DTOS(jd_date)+jd_jcode+jd_icode+STR(jd_rate,10,2)+jd_pcode")
      .tag("jdjcicrt", "DTOS(jd_date)+jd_jcode+jd_icode+STR(jd_rate,10,2)");
  b.on("saleform").tag("formno", "form_no");
  b.on("batchmst").tag("bchcdit", "bch_code+bch_itcode");
  b.on("taximst")
      .tag("bno", "STR(bno,6)")
      .tag("bnodt", "STR(bno,6)+DTOS(bdt)")
      .tag("pcddt", "pcode+DTOS(bdt)");
  b.on("brok_pmst")
      .tag("brokno", "STR(brok_no,6)")
      .tag("brokdtno", "DTOS(brok_dt)+STR(brok_no,6)")
      .tag("brokccdcdt", "brok_ccd+brok_dcd+DTOS(brok_dt)");
  b.on("brok_pdet")
      .tag("bkdno", "STR(brok_dno,6)")
      .tag("bkddtdno", "DTOS(brok_ddt)+STR(brok_dno,6)")
      .tag("bkcddcdt", "brok_dccd+brok_ddcd+DTOS(brok_ddt)");
  // out is a member, not a local variable, so without std::move the whole list would be copied.
  return std::move(b.out);
}

// Takes over name, key and filter only. The conditions of a spec are not carried along, so a
// caller must have checked them before.
table::tag_def def_of(const tag_spec& sp) {
  table::tag_def d;
  d.name = sp.tag;
  d.key = sp.key;
  d.for_expr = sp.for_expr;
  return d;
}

}  // namespace

const std::vector<tag_spec>& year_tags() {
  // Built at the first call and kept until the program ends, so the returned reference stays valid
  // and later calls cost nothing.
  static const std::vector<tag_spec> tags = make();
  return tags;
}

// Picks the specs of one table that fit the folder, in the order make lists them. For billmst,
// mul_sr true yields the imvrnum key with im_sr and false the one without. A table that is not
// listed gives an empty result, not an error. has_column must answer for the table t.
std::vector<table::tag_def> tags_for(std::string_view t, bool mul_sr,
                                     const std::function<bool(std::string_view)>& has_column,
                                     const std::function<bool(std::string_view)>& present) {
  const std::string name = base::upper(t);
  std::vector<table::tag_def> out;
  for (const tag_spec& sp : year_tags()) {
    if (base::upper(sp.table) != name) continue;
    if (sp.mul_sr == tag_spec::series::with && !mul_sr) continue;
    if (sp.mul_sr == tag_spec::series::without && mul_sr) continue;
    bool ok = true;
    // Once a column is missing, the remaining callbacks are skipped by the short circuit. present
    // is asked only for a spec that names a file.
    for (const std::string& c : sp.needs) ok = ok && has_column(c);
    if (!sp.needs_file.empty()) ok = ok && present(sp.needs_file);
    if (ok) out.push_back(def_of(sp));
  }
  return out;
}

// These two tables do not occur in year_tags, and tags_for does not look here, so their tags are
// reached through template_tags.
const std::vector<tag_spec>& template_only_tags() {
  static const std::vector<tag_spec> tags = {
      {"stdnar", "sn_code", "sn_code", {}, series::any, {}, {}},
      {"lgr_type", "ord", "order", {}, series::any, {}, {}},
  };
  return tags;
}

// Asks tags_for with mul_sr false, so a template table gets the keys without the series column.
// The template-only specs are then appended without testing conditions, so one that needs a column
// or file would also need a test here.
std::vector<table::tag_def> template_tags(std::string_view t,
                                          const std::function<bool(std::string_view)>& has_column,
                                          const std::function<bool(std::string_view)>& present) {
  std::vector<table::tag_def> out = tags_for(t, false, has_column, present);
  const std::string name = base::upper(t);
  for (const tag_spec& sp : template_only_tags())
    if (base::upper(sp.table) == name) out.push_back(def_of(sp));
  return out;
}

}  // namespace vemo::data
