#!/usr/bin/python3
"""Validates e-way bill JSON files against a schema written from the format notes
of the e-way bill upload file (version 1.0.0621) and its API request body.

Usage: eway_schema.py upload|request FILE...  Prints "ok NAME" or "bad NAME: reason".
Where the sources give a key as string in one place and number in another, both
are accepted.
"""
import json
import sys

import jsonschema

GSTIN = "^(([0-9]{2}[0-9A-Z]{13})|URP)$"
DATE = "^[0-3][0-9]/[0-1][0-9]/[0-9]{4}$"
both = lambda **limits: {"type": ["string", "number"], **limits}
text = lambda n: {"type": "string", "maxLength": n}
pin = {"type": "integer", "minimum": 100000, "maximum": 999999}
state = {"type": "integer", "minimum": 0, "maximum": 99}
amount = {"type": "number"}

item = {
    "type": "object",
    "required": ["itemNo", "hsnCode", "taxableAmount"],
    "additionalProperties": False,
    "properties": {
        "itemNo": {"type": "integer", "minimum": 1},
        "productName": text(100), "productDesc": text(100),
        "hsnCode": both(pattern="^[0-9]{4,8}$"),
        "quantity": {"type": "number", "minimum": 0},
        "qtyUnit": text(3),
        "taxableAmount": amount,
        "sgstRate": amount, "cgstRate": amount, "igstRate": amount,
        "cessRate": both(), "cessNonAdvol": amount,
    },
}


def bill(variant):
    trans = "transType" if variant == "upload" else "transactionType"
    act_from = "actualFromStateCode" if variant == "upload" else "actFromStateCode"
    act_to = "actualToStateCode" if variant == "upload" else "actToStateCode"
    props = {
        "supplyType": {"enum": ["O", "I"]},
        "subSupplyType": both(),
        "subSupplyDesc": text(20),
        "docType": {"enum": ["INV", "BIL", "BOE", "CHL", "CNT", "OTH"]},
        "docNo": {"type": "string", "maxLength": 16, "pattern": "^[A-Za-z0-9/-]+$"},
        "docDate": {"type": "string", "pattern": DATE},
        trans: {"type": "integer", "minimum": 1, "maximum": 4},
        "fromGstin": {"type": "string", "pattern": GSTIN},
        "fromTrdName": text(100), "fromAddr1": text(120), "fromAddr2": text(120),
        "fromPlace": text(50), "fromPincode": pin, "fromStateCode": state, act_from: state,
        "toGstin": {"type": "string", "pattern": GSTIN},
        "toTrdName": text(100), "toAddr1": text(120), "toAddr2": text(120), "toPlace": text(50),
        "toPincode": pin, "toStateCode": state, act_to: state,
        "totalValue": amount, "cgstValue": amount, "sgstValue": amount, "igstValue": amount,
        "cessValue": amount, "TotNonAdvolVal": amount, "OthValue": amount,
        "totInvValue": amount,
        "transMode": {"type": ["string", "integer", "null"], "enum": [1, 2, 3, 4, "1", "2", "3", "4", None]},
        "transDistance": {"type": ["string", "number"], "minimum": 0, "maximum": 4000},
        "transporterName": text(100),
        "transporterId": {"type": "string", "pattern": "^([0-9]{2}[0-9A-Z]{13})?$"},
        "transDocNo": {"type": ["string", "null"], "maxLength": 15},
        "transDocDate": {"type": "string", "pattern": DATE},
        "vehicleNo": text(15),
        "vehicleType": {"enum": ["R", "O"]},
        "mainHsnCode": both(),
        "itemList": {"type": "array", "minItems": 1, "maxItems": 250, "items": item},
    }
    required = ["supplyType", "subSupplyType", "docType", "docNo", "docDate", trans,
                "fromGstin", "fromPincode", "fromStateCode", act_from, "toGstin", "toPincode",
                "toStateCode", act_to, "totInvValue", "transDistance", "itemList"]
    if variant == "upload":
        props["userGstin"] = {"type": "string", "pattern": GSTIN}
        required.insert(0, "userGstin")
    return {"type": "object", "required": required, "properties": props,
            "additionalProperties": False}


def schema(variant):
    if variant == "request":
        return {"$schema": "http://json-schema.org/draft-07/schema#", **bill(variant)}
    return {"$schema": "http://json-schema.org/draft-07/schema#", "type": "object",
            "required": ["version", "billLists"], "additionalProperties": False,
            "properties": {"version": {"const": "1.0.0621"},
                           "billLists": {"type": "array", "minItems": 1,
                                         "items": bill(variant)}}}


def main():
    s = schema(sys.argv[1])
    jsonschema.Draft7Validator.check_schema(s)
    check = jsonschema.Draft7Validator(s)
    for name in sys.argv[2:]:
        try:
            doc = json.loads(open(name, "rb").read().decode("utf-8"))
            errors = list(check.iter_errors(doc))
            if errors:
                e = errors[0]
                print("bad %s: %s at %s" % (name, e.message, "/".join(map(str, e.path))))
            else:
                print("ok %s" % name)
        except Exception as e:
            print("bad %s: %s" % (name, e))


main()
