/*
 * Destroying a source takes it out of the input, whatever its class.
 */
#include "engine/input/InputSource.h"

#include "engine/input/Input.h"

namespace Engine {

InputSource::~InputSource() { Input::RemoveSource(*this); }

}  // namespace Engine
