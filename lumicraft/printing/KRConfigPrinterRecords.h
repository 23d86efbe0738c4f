#pragma once

#include <memory>

class KRCardSettings;
class KRDiscSettings;
class KRPrinterCache;

// The printing records kept in the shared settings suite (see KRConfig): the disc and card
// settings and the printer cache. The getters never answer none: a key that holds nothing reads as
// a new record with its defaults, and stored data that does not read as a record gives a new
// record (the defaults, or the empty cache). Setters write at once, the printer cache on the
// suite's writer thread (reads answer it at once); none removes the key.
class KRConfigPrinterRecords
{
public:
    static std::shared_ptr<KRDiscSettings> discSettings();
    static void setDiscSettings(const std::shared_ptr<KRDiscSettings>& settings);
    static std::shared_ptr<KRCardSettings> cardSettings();
    static void setCardSettings(const std::shared_ptr<KRCardSettings>& settings);
    static std::shared_ptr<KRPrinterCache> printerCashe();
    static void setPrinterCache(const std::shared_ptr<KRPrinterCache>& cache);
};
