/*
 * Registers the block kinds the program offers by calling the static nodeType() of 28 block
 * classes, each from its own header under blocks. Nothing here keeps or returns what those calls
 * give back. Their only use is the effect each call has inside its own class.
 */
#include "blocks/FunctionBlocks.h"

#include "blocks/Abs.h"
#include "blocks/BasicMath.h"
#include "blocks/BasicMath2.h"
#include "blocks/Compare.h"
#include "blocks/Const.h"
#include "blocks/Counter.h"
#include "blocks/Exit.h"
#include "blocks/LogicInv.h"
#include "blocks/Logo2to1_0.h"
#include "blocks/Logo3to1.h"
#include "blocks/Logo4to1_0.h"
#include "blocks/Logo4to1_1.h"
#include "blocks/Scope.h"
#include "blocks/Siggen.h"
#include "blocks/Smooth.h"
#include "blocks/Time.h"
#include "blocks/TransferFunction.h"
#include "blocks/Value2Vector.h"
#include "blocks/ValueDemultiplexer.h"
#include "blocks/ValueMultiplexer.h"
#include "blocks/ValueReader.h"
#include "blocks/ValueWriter.h"
#include "blocks/Vector2Value.h"
#include "blocks/VectorConst.h"
#include "blocks/VectorMath.h"
#include "blocks/VectorScalar.h"
#include "blocks/VectorScalarVector.h"
#include "blocks/VectorView.h"

// Each call is a plain statement whose result is dropped. Adding a block kind means including its
// header above and adding one more nodeType() line. The list has 28 entries, one per block header
// included.
void registerFunctionBlocks()
{
    Siggen::nodeType();
    Scope::nodeType();
    Counter::nodeType();
    Const::nodeType();
    Exit::nodeType();
    BasicMath::nodeType();
    Compare::nodeType();
    BasicMath2::nodeType();
    VectorView::nodeType();
    VectorConst::nodeType();
    Value2Vector::nodeType();
    VectorMath::nodeType();
    VectorScalarVector::nodeType();
    TransferFunction::nodeType();
    Smooth::nodeType();
    Vector2Value::nodeType();
    ValueMultiplexer::nodeType();
    ValueDemultiplexer::nodeType();
    Abs::nodeType();
    LogicInv::nodeType();
    Time::nodeType();
    VectorScalar::nodeType();
    Logo4to1_1::nodeType();
    Logo4to1_0::nodeType();
    Logo2to1_0::nodeType();
    Logo3to1::nodeType();
    ValueWriter::nodeType();
    ValueReader::nodeType();
}
