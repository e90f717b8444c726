/*
 * Owns a detached element named root, created with libxml2 and freed along with its whole subtree
 * on destruction. firstElement skips non-element children such as text to reach the stored
 * element.
 */
#include "programs/editor/XmlSnapshot.h"

#include <libxml/tree.h>

XmlSnapshot::XmlSnapshot() : m_root(xmlNewNode(nullptr, reinterpret_cast<const xmlChar*>("root")))
{
}

XmlSnapshot::~XmlSnapshot()
{
    xmlFreeNode(m_root);
}

xmlNode* XmlSnapshot::firstElement() const
{
    for (xmlNode* child = m_root->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE)
            return child;
    }
    return nullptr;
}

bool XmlSnapshot::firstElementIs(const char* name) const
{
    const xmlNode* element = firstElement();
    return element && xmlStrEqual(element->name, reinterpret_cast<const xmlChar*>(name));
}
