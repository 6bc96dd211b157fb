# The script benchmark runs the same programs in Lua 5.4 for comparison;
# only this program links Lua. Its built-in calls go through the game's
# built-in table.
find_package(PkgConfig REQUIRED)
pkg_check_modules(LUA REQUIRED IMPORTED_TARGET lua5.4)
target_link_libraries(${name} PRIVATE PkgConfig::LUA korva_world)
