#pragma once

#include <filesystem>
#include <string>

namespace art {

// The ad-free burst as a Particle Designer style emitter description.
class ParticleConfig {
  public:
    // `texture` names the particle's sub-texture in the ad-free atlas.
    static void write(const std::filesystem::path& file, const std::string& texture);
};

}  // namespace art
