/*
 * Builds the world on the headless services, which the class declares before world_ so that they
 * outlast it; the shorter constructor passes them on unwrapped.
 */
#include "frontend/headless/headless_platform.h"

namespace mw {

HeadlessPlatform::HeadlessPlatform(std::unique_ptr<PersistentStore> store)
    : HeadlessPlatform(std::move(store),
                       [](const PlatformServices& services) { return services; }) {}

HeadlessPlatform::HeadlessPlatform(
    std::unique_ptr<PersistentStore> store,
    const std::function<PlatformServices(const PlatformServices&)>& wrap)
    : store_(std::move(store)),
      world_(wrap(PlatformServices{*store_, ads_, links_, audio_, purchases_})) {}

} // namespace mw
