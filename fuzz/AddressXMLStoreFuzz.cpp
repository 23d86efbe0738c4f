// The older XML address store, read from its file as the address book does.
#include "FuzzInputFile.h"
#include "KRAddressXMLStoreReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KRAddressXMLStoreReader::read(writeFuzzInput(QStringLiteral("Lumicraft.storedata"), data, size));
    return 0;
}
