#pragma once

// libxml2's document, element and parser types, declared as libxml2 itself declares them, for
// headers that only pass pointers to them: they need not pull in the whole of libxml2. Files that
// read or write documents include <libxml/tree.h> (<libxml/parser.h>) or platform/XmlAccess.h.
struct _xmlDoc;
typedef struct _xmlDoc xmlDoc;
struct _xmlNode;
typedef struct _xmlNode xmlNode;
struct _xmlParserCtxt;
typedef struct _xmlParserCtxt xmlParserCtxt;
