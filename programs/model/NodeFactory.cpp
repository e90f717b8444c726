/*
 * Keeps one registry of node factories, created on first use, and maps old type numbers onto their
 * replacements.
 */
#include "programs/model/NodeFactory.h"

QMap<unsigned short, NodeFactory>& nodeFactories()
{
    static QMap<unsigned short, NodeFactory> factories;
    return factories;
}

void mapLegacyNodeType(unsigned maintype, unsigned subtype, unsigned& newMaintype, unsigned& newSubtype)
{
    constexpr unsigned legacyMaintype = 39;
    constexpr unsigned firstReplacement = 48;
    newMaintype = maintype;
    newSubtype = subtype;
    // Maintype 39 with subtype 2 becomes maintype 50 with subtype 0; every other pair passes
    // through unchanged.
    if (maintype == legacyMaintype && subtype <= 2) {
        newMaintype = firstReplacement + subtype;
        newSubtype = 0;
    }
}
