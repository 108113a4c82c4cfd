// Particle scenes: a particle template with four looks, and a complete organ graph in which
// every main-organ path leads to every other organ through one connecting path.
#pragma once

#include "PathScene.hpp"
#include "particles/OrganPath.hpp"
#include "particles/Particle.hpp"
#include "particles/ParticleInitializer.hpp"
#include "particles/StateChangeDistanceDatas.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneObject.hpp"
#include "platform/core/WaypointPath.hpp"
#include "platform/gfx/Camera.hpp"
#include "platform/gfx/Material.hpp"
#include "platform/gfx/Mesh.hpp"
#include "platform/gfx/Renderer.hpp"
#include "simulation/SimuManager.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace particles_test {

using Assets::Sandbox::OrganPath;
using platform::Vector3;
using Quillon::Substance::OrganType;

// The four looks, told apart by their material names.
struct Looks {
    Particle::Look liberated, absorbed, degraded, eliminated;

    Looks() {
        const auto make = [](const char* name) {
            Particle::Look look;
            look.material = std::make_shared<platform::Material>(nullptr);
            look.material->name = name;
            look.mesh = std::make_shared<platform::Mesh>(name);
            return look;
        };
        liberated = make("liberated");
        absorbed = make("absorbed");
        degraded = make("degraded");
        eliminated = make("eliminated");
    }
};

// A particle template: renderer (off) with the liberated look, and the particle.
inline Particle& MakeParticleTemplate(platform::Scene& scene, const Looks& looks,
                                      const std::string& name = "ParticleTemplate") {
    platform::SceneObject& object = scene.CreateTemplate(name);
    auto& renderer =
        object.AddComponent<platform::Renderer>(looks.liberated.mesh, looks.liberated.material);
    auto& particle = object.AddComponent<Particle>();
    particle.SetRenderer(&renderer);
    particle.SetLooks(looks.liberated, looks.absorbed, looks.degraded, looks.eliminated);
    return particle;
}

// The organs that itineraries visit.
inline const std::vector<OrganType>& GraphOrgans() {
    static const std::vector<OrganType> organs = {
        OrganType::Stomach, OrganType::Liver, OrganType::Circulation, OrganType::Kidneys,
        OrganType::Bladder, OrganType::Colon, OrganType::Rectum};
    return organs;
}

// One main-organ path per organ, and from each one a connecting path to every other organ's
// main-organ path. The start path is a connecting path that leads to every main-organ path.
struct OrganGraph {
    OrganPath* start = nullptr;
    std::map<OrganType, OrganPath*> mains;
    std::map<std::pair<OrganType, OrganType>, OrganPath*> links;

    OrganGraph(platform::Scene& scene, const std::string& prefix) {
        platform::Transform& root = scene.CreateObject(prefix + "Graph").GetTransform();
        float x = 0.0f;
        for (const OrganType organ : GraphOrgans()) {
            const std::string name = prefix + "Main" + std::to_string(static_cast<int>(organ));
            mains[organ] =
                &MakePath(scene, name, organ, true, {{x, 0, 0}, {x, 10, 0}, {x + 5, 10, 0}}, &root);
            x += 20.0f;
        }
        for (const OrganType from : GraphOrgans()) {
            for (const OrganType to : GraphOrgans()) {
                if (from == to) {
                    continue;
                }
                const std::string name = prefix + "Link" + std::to_string(static_cast<int>(from)) +
                                         "_" + std::to_string(static_cast<int>(to));
                OrganPath& link = MakePath(scene, name, to, false, {{0, 0, 0}, {4, 0, 0}}, &root);
                link.connectedPath = {mains[to]};
                mains[from]->connectedPath.push_back(&link);
                links[{from, to}] = &link;
            }
        }
        start = &MakePath(scene, prefix + "Start", OrganType::None, false, {{0, -5, 0}, {0, 0, 0}},
                          &root);
        for (const auto& [organ, main] : mains) {
            start->connectedPath.push_back(main);
        }
    }
};

// One view's initializer, hidden, spawning from templ into a container of its own and starting
// its particles on graph's start path.
inline ParticleInitializer& MakeInitializer(platform::Scene& scene, const std::string& name,
                                            Particle& templ, const OrganGraph& graph, bool is2D) {
    auto& object = scene.CreateObject(name);
    auto& container = scene.CreateObject(name + "Particles");
    auto& initializer = object.AddComponent<ParticleInitializer>();
    initializer.SetParticlePrefab(&templ);
    initializer.SetParticleContainer(&container);
    initializer.SetStartPaths(graph.start);
    initializer.SetIs2D(is2D);
    object.SetActive(false);
    return initializer;
}

// How many of the initializer's listed particles are drawn.
inline int VisibleParticles(const ParticleInitializer& initializer) {
    int count = 0;
    for (const auto& p : *initializer.Particles()) {
        count += p && p->GetRenderer()->Enabled() ? 1 : 0;
    }
    return count;
}

} // namespace particles_test
