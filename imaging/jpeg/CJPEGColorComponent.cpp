/*
 * Frees the component's plane, work and line buffers with the generic allocator.
 */
#include "imaging/jpeg/CJPEGColorComponent.h"

#include "zefrim/generic.h"

CJPEGColorComponent::~CJPEGColorComponent()
{
    zfmsFree_gn(plane);
    zfmsFree_gn(work);
    zfmsFree_gn(line);
}
