/*
 * Declares the dot-product block, which overrides only readInputs and writeOutputs and keeps the
 * product in m_result between them.
 */
#pragma once

#include "programs/model/StateNode.h"

// Scalar (dot) product of two vectors.
class VectorScalar : public StateNode
{
public:
    VectorScalar(State* owner, QGraphicsScene* canvas, unsigned short subtype, unsigned id);

    static NodeType nodeType();

    void readInputs() override;
    void writeOutputs() override;

private:
    float m_result = 0.0f;
};
