#pragma once
// The desktop's own zone (TZ) for the time of a test, put back afterwards.
#include <cstdlib>
#include <ctime>
#include <string>

class ZonaDelEquipo {
public:
    explicit ZonaDelEquipo(const char* tz) {
        if (const char* a = std::getenv("TZ"))
            antes_ = a;
        else
            sin_tz_ = true;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ZonaDelEquipo() {
        if (sin_tz_)
            unsetenv("TZ");
        else
            setenv("TZ", antes_.c_str(), 1);
        tzset();
    }
    ZonaDelEquipo(const ZonaDelEquipo&) = delete;
    ZonaDelEquipo& operator=(const ZonaDelEquipo&) = delete;

private:
    std::string antes_;
    bool sin_tz_ = false;
};
