// Planet: the fragment stage of the textured globes, lit per pixel from the Sun. Vectors are
// in the body's own frame, in AU: uPlanetSunVector from the centre to the Sun,
// uPlanetViewerVector from the centre to the viewer. The night side keeps uAmbientLight of
// the map; the day side follows the cosine of the Sun's incidence raised to
// uDiffuseLightingExponent. Oceans (uHasSpecularReflection, the Earth) show the Sun's glint
// where the map is blue. A ringed body (uHasRings) lies in its rings' shadow where the line
// to the Sun crosses the ring plane between uRingInnerRadius and uRingOuterRadius, by the
// opacity of uRingTexture there. Up to four shadow casters (uPlanetMoonVector<i> from the
// centre, radius uMoonRadius<i>, AU; uNumMoons of them listed) darken the surface by the part of the Sun's disc (radius uSunRadius) they
// cover; a caster with air (uMoonRedLight<i> > 0, the Earth) bends that fraction of the
// red light into its shadow, so an eclipsed Moon glows dark red.
uniform sampler2D uPlanetTexture;
uniform sampler2D uRingTexture;
uniform vec3 uPlanetSunVector;
uniform vec3 uPlanetViewerVector;
uniform int uHasRings;
uniform float uRingInnerRadius;
uniform float uRingOuterRadius;
uniform int uHasSpecularReflection;
uniform float uAmbientLight;
uniform float uDiffuseLightingExponent;
uniform vec3 uPlanetMoonVector0;
uniform vec3 uPlanetMoonVector1;
uniform vec3 uPlanetMoonVector2;
uniform vec3 uPlanetMoonVector3;
uniform float uMoonRadius0;
uniform float uMoonRadius1;
uniform float uMoonRadius2;
uniform float uMoonRadius3;
uniform float uMoonRedLight0;
uniform float uMoonRedLight1;
uniform float uMoonRedLight2;
uniform float uMoonRedLight3;
uniform int uNumMoons;
uniform float uSunRadius;
varying vec3 vSurface;

// The fraction of the Sun's disc left uncovered by a sphere, seen from a point.
float SunlightPast(vec3 point, vec3 toSun, float sunDistance, vec3 caster, float radius)
{
    if (radius <= 0.0) return 1.0;
    vec3 toCaster = caster - point;
    float casterDistance = length(toCaster);
    if (casterDistance <= radius || casterDistance >= sunDistance || dot(toSun, toCaster) <= 0.0) return 1.0;
    float sun = asin(min(1.0, uSunRadius / sunDistance));
    float disc = asin(min(1.0, radius / casterDistance));
    float apart = acos(clamp(dot(toSun, toCaster / casterDistance), -1.0, 1.0));
    if (apart >= sun + disc) return 1.0;
    float deepest = disc >= sun ? 0.0 : 1.0 - (disc * disc) / (sun * sun);
    float inner = abs(disc - sun);
    if (apart <= inner) return deepest;
    return deepest + (1.0 - deepest) * (apart - inner) / (sun + disc - inner);
}

// One caster's share of the sunlight (x) and of the red light (y).
vec2 Shadow(vec3 toSun, float sunDistance, vec3 caster, float radius, float redLight)
{
    float seen = SunlightPast(vSurface, toSun, sunDistance, caster, radius);
    return vec2(seen, seen + (1.0 - seen) * redLight);
}

// The share of sunlight the rings let through to this point: where the ray to the Sun
// crosses the ring plane (z = 0 of the body frame) between the two radii, the ring texture's
// opacity there (red, 0 to 1, across the radii) taken along the slant path of the ray.
// Sampled outside the branches so that the texture lookup stays in uniform control flow.
float RingShadow(vec3 toSun)
{
    float across = -1.0;
    if (uHasRings == 1 && toSun.z != 0.0) {
        float t = -vSurface.z / toSun.z;
        if (t > 0.0) {
            float r = length((vSurface + t * toSun).xy);
            if (r > uRingInnerRadius && r < uRingOuterRadius)
                across = (r - uRingInnerRadius) / (uRingOuterRadius - uRingInnerRadius);
        }
    }
    float opacity = texture2D(uRingTexture, vec2(clamp(across, 0.0, 1.0), 0.5)).r;
    if (across < 0.0) return 1.0;
    return pow(max(1.0 - opacity, 0.0), 1.0 / max(abs(toSun.z), 0.01));
}

void main()
{
    vec3 normal = normalize(vSurface);
    vec3 sunVector = uPlanetSunVector - vSurface;
    float sunDistance = length(sunVector);
    vec3 toSun = sunVector / sunDistance;
    float incidence = max(dot(normal, toSun), 0.0);
    float lit = pow(incidence, max(uDiffuseLightingExponent, 0.01));
    lit *= RingShadow(toSun);
    vec2 shade = vec2(1.0);
    if (uNumMoons > 0) shade *= Shadow(toSun, sunDistance, uPlanetMoonVector0, uMoonRadius0, uMoonRedLight0);
    if (uNumMoons > 1) shade *= Shadow(toSun, sunDistance, uPlanetMoonVector1, uMoonRadius1, uMoonRedLight1);
    if (uNumMoons > 2) shade *= Shadow(toSun, sunDistance, uPlanetMoonVector2, uMoonRadius2, uMoonRedLight2);
    if (uNumMoons > 3) shade *= Shadow(toSun, sunDistance, uPlanetMoonVector3, uMoonRadius3, uMoonRedLight3);
    float litRed = lit * max(shade.x, shade.y);
    lit *= shade.x;

    vec4 texel = texture2D(uPlanetTexture, gl_TexCoord[0].st);
    vec3 colour = texel.rgb * (uAmbientLight + (1.0 - uAmbientLight) * vec3(litRed, lit, lit));
    if (uHasSpecularReflection == 1 && incidence > 0.0) {
        vec3 toViewer = normalize(uPlanetViewerVector - vSurface);
        vec3 halfway = normalize(toSun + toViewer);
        float water = clamp((texel.b - max(texel.r, texel.g)) * 4.0, 0.0, 1.0);
        colour += vec3(0.35) * water * pow(max(dot(normal, halfway), 0.0), 60.0) * shade.x;
    }
    gl_FragColor = vec4(colour * gl_Color.rgb, gl_Color.a);
}
