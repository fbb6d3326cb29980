#pragma once
// What the program does while the engine waits for a table or a lock that
// another user holds (the wait between two attempts): the program's wait
// message. One for the process, set once at its start; none by default.
namespace vemo::table {

using wait_hook = void (*)();
void set_wait_hook(wait_hook h);
// Calls the hook, when one is set (the engine, before each wait).
void waiting();

}  // namespace vemo::table
