// One exported table and all that it refers to. This file is compiled six times: the flags choose
// the instruction set, VORSA_BUILD names it, and VORSA_TRANSPOSED chooses the layout.
#include "interface/tables.h"

[[gnu::visibility("default")]] extern const vorsa::UnitTable table asm(VORSA_TABLE_NAME);
constinit const vorsa::UnitTable table = vorsa::unit_table();
