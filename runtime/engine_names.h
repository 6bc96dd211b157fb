// The engine's room for its own names (core/variables/name_reserve.h): the
// console's history, the flag of a restart that keeps the game, the load
// page's place and the movies seen. The texts shipped in the configuration
// come first into the table anyway; what save/config.ini and scripts add
// beside them stops this reserve short of the table's capacity.
#pragma once

class CNameReserve;

const CNameReserve& EngineReserve();
