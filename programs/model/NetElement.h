#pragma once

#include "platform/XmlForward.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPoint>
#include <QSet>

class Slot;
class StateBase;

// A net element (of a workspace file, an undo snapshot or the clipboard) as read, before
// anything is put on a canvas: its slots and corner points in the element's order and the
// lines between them. A net is checked here so that one that cannot be made puts nothing
// on the canvas: taking items off a canvas again costs time that grows with the canvas.
class NetElement
{
public:
    // A slot of a block, or a corner point (no slot) with its number and place.
    struct Dock
    {
        Slot* slot = nullptr;
        unsigned number = 0;
        QPoint position;
        bool kept = true;
    };
    // Between two docks, by their places in docks().
    struct Line
    {
        qsizetype start = 0;
        qsizetype end = 0;
        bool kept = true;
    };

    // False when the element is no net: a slot of no block, of no slot of its block or
    // without an id, a point without its number, a line whose ends are not two of its
    // docks, or a child of another name. `nodeIds` maps the stored block ids, when given.
    bool read(StateBase* owner, xmlNode* element, const QMap<unsigned, unsigned>* nodeIds);
    // Leaves out the lines to the listed inputs, with the inputs, and then the corner
    // points left hanging by that (fewer than two lines) with their last lines, and any
    // slot left without a line. A net that so loses its last output or input loses all.
    void leaveOut(const QSet<const Slot*>& inputs);
    // Whether what is kept is a net the editor could draw: at least one line, one data
    // type, at most one output on a data net, each slot once, and the lines forming a
    // single tree over the docks.
    bool isTree() const;

    unsigned id() const { return m_id; }
    // Above every point number read, kept or not.
    unsigned nextPointNumber() const { return m_nextPointNumber; }
    const QList<Dock>& docks() const { return m_docks; }
    const QList<Line>& lines() const { return m_lines; }

private:
    bool readDock(StateBase* owner, xmlNode* child, const QMap<unsigned, unsigned>* nodeIds,
                  QHash<unsigned, qsizetype>& byId);
    void dropLine(qsizetype line, QList<int>& lineCounts, QList<qsizetype>& touched);
    bool keepsBothEnds() const;
    bool slotsFit() const;
    bool linesJoinEveryDock() const;

    unsigned m_id = 0;
    unsigned m_nextPointNumber = 1;
    QList<Dock> m_docks;
    QList<Line> m_lines;
};
