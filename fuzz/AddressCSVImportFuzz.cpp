// An address list in comma-separated text, imported from its file as the address book does.
#include "FuzzInputFile.h"
#include "KRImportAddressBook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    KRImportAddressBook(writeFuzzInput(QStringLiteral("list.csv"), data, size)).load();
    return 0;
}
