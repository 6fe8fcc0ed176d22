#pragma once
// A lower folder: may be included from above.
struct Down {};
