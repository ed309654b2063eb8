#pragma once
// Registers the opener of named data ports, every interface driver and the
// auxiliary-input factory with the engine, before the worker opens a
// connection. Running it again changes nothing.
void InstallEngineDrivers();
