#!/usr/bin/python3
"""Validates e-invoice documents against the published schema 1.1.

The published copy lists its members beside `required` instead of under
`properties`, gives arrays as lists of one schema, has keys and types with stray
blanks or capitals, and a `required` list among the properties. Those slips are mended; nothing else is changed.

Usage: einvoice_schema.py SCHEMA FILE...  Prints one line per file: "ok NAME" or
"bad NAME: reason". The document of a file may be the bare object or an array of
objects (the portal's upload shape).
"""
import json
import sys

import jsonschema

KEYWORDS = {"$schema", "Title", "Description", "required", "type", "properties"}


def mend(node):
    if isinstance(node, list):  # [schema] stands for an array of that schema
        return {"type": "array", "items": mend(node[0]), "minItems": 1}
    if not isinstance(node, dict):
        return node
    out = {}
    for key, value in node.items():
        key = key.strip()
        if key == "properties":  # a `required` list misplaced among them is dropped
            out[key] = {k.strip(): mend(v) for k, v in value.items()
                        if not (k == "required" and isinstance(v, list))}
        elif key == "required":
            out[key] = [k.strip() for k in value]
        elif key == "type" and isinstance(value, str):
            out[key] = value.strip().lower()
        elif isinstance(value, (dict, list)) and key not in ("enum", "required"):
            out[key] = mend(value)
        else:
            out[key] = value.strip() if isinstance(value, str) and key != "pattern" else value
    return out


def schema_of(path):
    raw = json.load(open(path, encoding="utf-8"))
    top = {"$schema": raw["$schema"], "type": "object", "required": raw["required"],
           "properties": {}}
    for key, value in raw.items():
        if key.strip() not in KEYWORDS and key not in ("$schema", "Title", "Description"):
            top["properties"][key.strip()] = mend(value)
    return top


def main():
    schema = schema_of(sys.argv[1])
    jsonschema.Draft7Validator.check_schema(schema)
    check = jsonschema.Draft7Validator(schema)
    for name in sys.argv[2:]:
        try:
            doc = json.loads(open(name, "rb").read().decode("utf-8"))
            docs = doc if isinstance(doc, list) else [doc]
            errors = [e for d in docs for e in check.iter_errors(d)]
            if errors:
                e = errors[0]
                print("bad %s: %s at %s" % (name, e.message, "/".join(map(str, e.path))))
            else:
                print("ok %s" % name)
        except Exception as e:  # a file that is not JSON at all
            print("bad %s: %s" % (name, e))


main()
