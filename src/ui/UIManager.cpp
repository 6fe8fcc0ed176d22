#include "ui/UIManager.h"

// Defined here so the class's vtable and type information live in this library.
UIManager::~UIManager() = default;
