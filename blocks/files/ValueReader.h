#pragma once

#include "programs/model/StateNode.h"

#include <QFile>
#include <QVector>

#include <mutex>

// Reads one line of a file in every cycle and puts its numbers on its outputs.
// The file is opened when the block starts and closed when it stops.
class ValueReader : public StateNode
{
public:
    // The most one cycle reads, so that no file can stall the cycle: a longer line gives
    // the numbers of its first part, and its rest is skipped over the following cycles.
    static constexpr qsizetype lineLimit = 64 * 1024;

    ValueReader(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id);
    ~ValueReader() override;

    static NodeType nodeType();
    NodeDialog* createDialog(QWidget* parent) override;

    void setParameters(QMap<QString, QString> parameters) override;
    QMap<QString, QString> parameters() const override;
    void start() override;
    void stop() override;
    void readInputs() override;
    void writeOutputs() override;

    QString fileName() const;
    // Takes effect at the next start.
    void setFileName(const QString& name);

private:
    // The next line, whole or cut at lineLimit; false when none is there in this cycle.
    bool takeLine(QByteArray& line);
    // One read into m_pending, up to lineLimit; true when the file gave its end.
    bool readMore();
    // Drops what m_pending holds of a cut line's rest; true once its line feed has come.
    bool skipRest();

    // The channel count changes under the program's step lock (Node::setSlotCount);
    // the cycle holds that lock before this one, so nobody may take them the other way.
    QVector<double> m_values;
    std::mutex m_valuesMutex;
    QFile m_file;
    // Read but not yet taken: the start of a line whose line feed has not arrived yet
    // (a FIFO's writer may send a line in pieces), or the lines after the one taken.
    QByteArray m_pending;
    bool m_skipping = false; // the rest of a line cut at lineLimit is still to be skipped
    QString m_name; // the file name as entered; relative to the current folder at start
    mutable std::mutex m_fileNameMutex;
};
