/*
 * The default reset does nothing, whichever scope is asked for.
 */
#include "screens/reset/Resetable.hpp"

void Resetable::ResetElement(bool) {}
