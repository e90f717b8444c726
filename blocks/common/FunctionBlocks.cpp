/*
 * Gathers the block classes from the display, files, logic, maths, signals and vectors folders and
 * calls each one's static nodeType() from a single function. The function takes no arguments,
 * keeps no state and ignores every result. Whatever each block kind needs to set up is done inside
 * those calls themselves.
 */
#include "blocks/common/FunctionBlocks.h"

#include "blocks/display/Scope.h"
#include "blocks/display/VectorView.h"
#include "blocks/files/ValueReader.h"
#include "blocks/files/ValueWriter.h"
#include "blocks/logic/Counter.h"
#include "blocks/logic/Exit.h"
#include "blocks/logic/LogicInv.h"
#include "blocks/logic/Logo2to1_0.h"
#include "blocks/logic/Logo3to1.h"
#include "blocks/logic/Logo4to1_0.h"
#include "blocks/logic/Logo4to1_1.h"
#include "blocks/logic/ValueDemultiplexer.h"
#include "blocks/logic/ValueMultiplexer.h"
#include "blocks/maths/Abs.h"
#include "blocks/maths/BasicMath.h"
#include "blocks/maths/BasicMath2.h"
#include "blocks/maths/Compare.h"
#include "blocks/maths/TransferFunction.h"
#include "blocks/signals/Const.h"
#include "blocks/signals/Siggen.h"
#include "blocks/signals/Smooth.h"
#include "blocks/signals/Time.h"
#include "blocks/vectors/Value2Vector.h"
#include "blocks/vectors/Vector2Value.h"
#include "blocks/vectors/VectorConst.h"
#include "blocks/vectors/VectorMath.h"
#include "blocks/vectors/VectorScalar.h"
#include "blocks/vectors/VectorScalarVector.h"

// The 28 calls do not follow the folder order of the includes. A new block kind needs its header
// included above and its own nodeType() line here; otherwise this function never calls it.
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
