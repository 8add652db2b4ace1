#pragma once

// The XML text writer lives with the outbound core, so that the import product detail, which the
// item group calls, writes through the same writer as the document's own builders.
#include "outbound/core/escritor_xml.h"
