/*
 * The store must not be null: it is dereferenced while the world is built.
 */
#include "drivers/headless/headless_platform.h"

namespace mw {

HeadlessPlatform::HeadlessPlatform(std::unique_ptr<PersistentStore> store)
    : store_(std::move(store)),
      world_(PlatformServices{*store_, ads_, links_, audio_, purchases_}) {}

} // namespace mw
