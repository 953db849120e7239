#include "engine/log/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

#include <chrono>
#include <mutex>

namespace eng::log {
namespace {

constexpr const char* kPattern = "[%Y-%m-%d %H:%M:%S.%e] [%l] %v";

spdlog::level::level_enum SinkLevel(Level level) {
    switch (level) {
        case Level::Info:
            return spdlog::level::info;
        case Level::Warning:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
        case Level::Off:
            break;
    }
    return spdlog::level::off;
}

std::shared_ptr<spdlog::logger>& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = std::make_shared<spdlog::logger>("brindlewick",
                                                  std::make_shared<spdlog::sinks::stderr_sink_mt>());
        l->set_pattern(kPattern);
        l->set_level(spdlog::level::info);
        return l;
    }();
    return logger;
}

Capture* g_capture = nullptr;
bool g_quiet = false;

}  // namespace

void Write(char level, std::string_view message) {
    if (g_capture) {
        g_capture->text_ += '[';
        g_capture->text_ += level;
        g_capture->text_ += "] ";
        g_capture->text_.append(message);
        g_capture->text_ += '\n';
    }
    auto lvl = level == 'E' ? spdlog::level::err : level == 'W' ? spdlog::level::warn : spdlog::level::info;
    Logger()->log(lvl, "{}", message);
}

void Info(std::string_view message) { Write('I', message); }
void Warning(std::string_view message) { Write('W', message); }
void Error(std::string_view message) { Write('E', message); }

std::optional<Level> LevelNamed(std::string_view name) {
    if (name == "info") return Level::Info;
    if (name == "warning") return Level::Warning;
    if (name == "error") return Level::Error;
    if (name == "off") return Level::Off;
    return std::nullopt;
}

void Open(const std::string& path, Level terminal) {
    auto& logger = Logger();
    logger->sinks().clear();
    std::shared_ptr<spdlog::sinks::sink> stderrSink;
    if (!g_quiet) {
        stderrSink = std::make_shared<spdlog::sinks::stderr_sink_mt>();
        logger->sinks().push_back(stderrSink);
    }
    // Warnings and errors reach the file at once; the many info lines of a busy game go out in
    // batches, at least once a second, instead of a write to the disk each.
    logger->flush_on(spdlog::level::warn);
    static std::once_flag flusher;
    std::call_once(flusher, [&logger] {
        spdlog::register_logger(logger);
        spdlog::flush_every(std::chrono::seconds(1));
    });
    std::string fault;
    if (!path.empty()) {
        try {
            logger->sinks().push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>(path));
        } catch (const spdlog::spdlog_ex& e) {
            fault = e.what();
        }
    }
    // Every sink writes in the same form, the ones made here too.
    logger->set_pattern(kPattern);
    // Without a file the terminal is the only record, so it keeps everything.
    const bool onlyTerminal = path.empty() || !fault.empty();
    if (stderrSink && !onlyTerminal) stderrSink->set_level(SinkLevel(terminal));
    // A log that cannot be written is no reason not to play.
    if (!fault.empty()) Warning("the log goes to stderr only: " + fault);
}

void SetQuiet(bool quiet) {
    g_quiet = quiet;
    auto& sinks = Logger()->sinks();
    if (quiet)
        std::erase_if(sinks, [](auto& s) { return dynamic_cast<spdlog::sinks::stderr_sink_mt*>(s.get()); });
}

Capture::Capture() : previous_(g_capture) { g_capture = this; }
Capture::~Capture() { g_capture = previous_; }

size_t Capture::Count(std::string_view s) const {
    size_t n = 0;
    for (size_t pos = text_.find(s); pos != std::string::npos; pos = text_.find(s, pos + s.size())) ++n;
    return n;
}

}  // namespace eng::log
