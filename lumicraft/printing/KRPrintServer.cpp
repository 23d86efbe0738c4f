/*
 * Loads the print server module once, on first use, and keeps the result, null included, for later
 * calls.
 */
#include "KRPrintServer.h"

#include "WNModuleLoader.h"

const KRPrintServer* KRPrintServer::shared()
{
    static const KRPrintServer* const server = WNModuleLoader::load<KRPrintServer>("libLumicraftPrintServer.so");
    return server;
}
